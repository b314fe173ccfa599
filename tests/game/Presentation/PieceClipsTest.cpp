/*
 * Loads the pieces' animation files with PieceClips, first from the shipped assets and then from a
 * temporary copy with two files spoiled. Load reports its findings through the problems list and
 * its return value, and For gives the clips kept for one shape.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Presentation/PieceAnimatorController.h"
#include "game/Presentation/PieceClips.h"
#include "support/TempDir.h"

namespace {

// The build has to define GAMBIT_ASSET_DIR as a string literal.
const std::filesystem::path kShipped = std::filesystem::path(GAMBIT_ASSET_DIR) / "animations";

TEST(PieceClips, EveryShapeShipsAClipForEveryPieceState) {
    PieceClips clips;
    std::vector<std::string> problems;
    EXPECT_TRUE(clips.Load(kShipped, problems));
    EXPECT_EQ(problems, std::vector<std::string>{});
    // The cast relies on the shapes being numbered from 0 without gaps.
    for (int shape = 0; shape < PieceClips::kShapeCount; ++shape) {
        EXPECT_EQ(clips.For(static_cast<PieceTypes>(shape)).size(),
                  PieceAnimatorController::kStateNames.size())
            << PieceClips::FileName(static_cast<PieceTypes>(shape));
    }
}

TEST(PieceClips, AMissingStateOrABadFileIsAProblemAndLeavesThatShapeStill) {
    TempDir dir;
    // Starting from good copies of all the files means only the two overwritten below can cause
    // problems.
    for (int shape = 0; shape < PieceClips::kShapeCount; ++shape) {
        const std::string name = PieceClips::FileName(static_cast<PieceTypes>(shape));
        std::filesystem::copy_file(kShipped / name, dir / name);
    }
    // The rook keeps only its idle; the queen's file is cut off.
    std::ofstream(dir / "rook.json")
        << R"({"clips": [{"name": "Idle", "duration": 1, "tracks": [{}]}]})";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "queen.json") << R"({"clips": [)";

    PieceClips clips;
    std::vector<std::string> problems;
    EXPECT_FALSE(clips.Load(dir.path(), problems));
    // Compared in order: the rook's missing states one by one, then the queen's file.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "rook.json: clips: has no clip named \"Walk\"",
                            "rook.json: clips: has no clip named \"Fight\"",
                            "rook.json: clips: has no clip named \"Win\"",
                            "rook.json: clips: has no clip named \"Lose\"",
                            "rook.json: clips: has no clip named \"Slide\"",
                            "queen.json: (file): is not valid JSON",
                        }));
    // The rook's Idle was readable, yet one missing state drops the whole shape. The king still
    // loads, although Load returned false.
    EXPECT_TRUE(clips.For(PieceTypes::Rook).empty());
    EXPECT_TRUE(clips.For(PieceTypes::Queen).empty());
    EXPECT_FALSE(clips.For(PieceTypes::King).empty());
}

}  // namespace
