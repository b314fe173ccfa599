/*
 * Loads one clip file per shape and keeps it only if it covers each state of the animator
 * controller. Problems are gathered rather than ending the load, so one bad file does not stop the
 * others from being read.
 */
#include "game/Presentation/PieceClips.h"

#include <algorithm>
#include <cstddef>

#include "game/Presentation/PieceAnimatorController.h"

namespace {

// Indexed by the PieceTypes value, so the order here must match that enum.
const char* const kShapeFiles[PieceClips::kShapeCount] = {
    "pawn.json", "rook.json", "knight.json", "bishop.json", "queen.json", "king.json"};

bool HasClip(const PieceClips::Clips& clips, const std::string& name) {
    return std::any_of(clips.begin(), clips.end(),
                       [&name](const auto& clip) { return clip->name() == name; });
}

}  // namespace

bool PieceClips::Load(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    // The caller's list may already hold entries; success means that this call added none.
    const std::size_t before = problems.size();
    for (int i = 0; i < kShapeCount; ++i) {
        const auto type = static_cast<PieceTypes>(i);
        Clips read;
        std::string error;
        if (!engine::AnimationClipFile::Load(dir / FileName(type), read, error)) {
            problems.push_back(error);
            continue;
        }
        bool complete = true;
        for (const char* state : PieceAnimatorController::kStateNames) {
            if (!HasClip(read, state)) {
                // Checking goes on after a miss, so one load names each missing state.
                problems.push_back(FileName(type) + ": clips: has no clip named \"" + state + "\"");
                complete = false;
            }
        }
        if (complete) {
            _clips[static_cast<std::size_t>(i)] = std::move(read);
        }
    }
    return problems.size() == before;
}

const PieceClips::Clips& PieceClips::For(PieceTypes type) const {
    // Throws std::out_of_range for a value outside the six shapes.
    return _clips.at(static_cast<std::size_t>(type));
}

const PieceClips& PieceClips::Shared() {
    // A function-local static is initialised once, even when several threads make the first call.
    // The load's result is dropped because the problems stay in the object.
    static const PieceClips shared = [] {
        PieceClips clips;
        clips.Load(std::filesystem::path(GAMBIT_ASSET_DIR) / "animations", clips._problems);
        return clips;
    }();
    return shared;
}

std::string PieceClips::FileName(PieceTypes type) {
    return kShapeFiles[static_cast<std::size_t>(type)];
}
