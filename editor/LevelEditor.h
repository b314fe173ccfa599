#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/LevelGenerator/LevelContents.h"

// The level being edited, its file and its undo history. Every operation either changes the
// level and can be undone, or leaves it as it was and says why in `why`. The track changes only
// through the track's own editing functions; placements out of bounds are allowed in and shown
// by Problems(), which the save refuses.
class LevelEditor {
public:
    enum class PieceKind { Friend, Enemy };
    struct NamedPiece {
        PieceKind kind;
        std::size_t index;
    };

    // A new level's track: one straight segment this long along +z.
    static constexpr float kNewTrackLength = 45.0f;

    // Reads `file`, or starts a new level when there is no such file; false with `why` when the
    // file is there but does not load as a level.
    bool Open(const std::filesystem::path& file, std::string& why);

    const LevelContents& level() const { return _level; }
    const std::filesystem::path& file() const { return _file; }
    const std::vector<LevelData::Placement>& Pieces(PieceKind kind) const {
        return kind == PieceKind::Friend ? _level.friends : _level.enemies;
    }

    bool AddPoint(const engine::Vec3& anchor, std::string& why);
    // Any point: an anchor carries its handles along, a handle turns its opposite one.
    bool MovePoint(int point, const engine::Vec3& position, std::string& why);
    bool MoveAnchor(int anchor, const engine::Vec3& position, std::string& why);
    // A new anchor on segment `segment` at `t` (between 0 and 1) of the way along it.
    bool InsertPoint(int segment, float t, std::string& why);
    bool RemovePoint(int anchor, std::string& why);
    bool SetAutoControl(bool on, std::string& why);
    bool SetSegment(int segment, bool on, std::string& why);

    bool Place(PieceKind kind, const LevelData::Placement& piece, std::string& why);
    bool MovePiece(PieceKind kind, int index, float distance, float x, std::string& why);
    bool SetPieceLevel(PieceKind kind, int index, int level, std::string& why);
    // No type: the shape follows the level. Friends take the shape of their level always.
    bool SetPieceType(PieceKind kind, int index, std::optional<PieceTypes> type, std::string& why);
    bool DeletePiece(PieceKind kind, int index, std::string& why);
    bool SetBoss(int level, std::optional<PieceTypes> type, std::string& why);
    bool SetTheme(int index, std::string& why);

    bool Undo(std::string& why);
    bool Redo(std::string& why);
    // While a gesture lasts (a drag), its changes are one step of the history.
    void BeginGesture();
    void EndGesture();

    // The file's text as a save would write it.
    std::string Text() const;
    // The text of `level`, its length measured as a save measures it.
    static std::string TextOf(const LevelContents& level);
    // What the game's loader says of that text; empty when it loads.
    std::vector<std::string> Problems() const;
    // The first piece a problem names ("enemies[3].distance: ..."), if any.
    static std::optional<NamedPiece> PieceNamedIn(std::string_view problem);
    // Writes the file after checking it, keeping the file it replaces as FILE.bak; a refused
    // save writes nothing and says why.
    bool Save(std::string& why);

private:
    std::vector<LevelData::Placement>& PiecesToChange(PieceKind kind);
    bool CheckPoint(int point, std::string& why) const;
    bool CheckPiece(PieceKind kind, int index, std::string& why) const;
    // Keeps the level as it is now for undo, before a change.
    void Record();
    // Takes the level from the top of `from`, keeping the present one on `to`.
    bool StepHistory(std::vector<LevelContents>& from, std::vector<LevelContents>& to,
                     const char* empty, std::string& why);

    std::filesystem::path _file;
    LevelContents _level;
    std::vector<LevelContents> _undo;
    std::vector<LevelContents> _redo;
    bool _inGesture = false;
    bool _gestureRecorded = false;
};
