#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipFile.h"
#include "game/Gameplay/PieceTypes.h"

// The motions of the six shapes: one clip file per shape under assets/animations ("pawn.json"
// to "king.json"), each holding a clip for every state of the piece animator controller. Read
// once and shared by every piece of a shape.
class PieceClips {
public:
    using Clips = engine::AnimationClipFile::Clips;
    static constexpr int kShapeCount = 6;

    // Reads every shape's file from `dir`; a file that is bad or lacks a state's clip is a
    // problem naming the file and the field, and leaves that shape without clips.
    bool Load(const std::filesystem::path& dir, std::vector<std::string>& problems);
    const Clips& For(PieceTypes type) const;

    // The game's own clips, read on first use; problems() says what was wrong with them.
    static const PieceClips& Shared();
    const std::vector<std::string>& problems() const { return _problems; }

    static std::string FileName(PieceTypes type);

private:
    std::array<Clips, kShapeCount> _clips;
    std::vector<std::string> _problems;
};
