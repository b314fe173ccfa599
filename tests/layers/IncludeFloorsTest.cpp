/*
 * Tests the include checker on the real source tree and on small trees planted in a temporary
 * folder. The planted files hold nothing but include lines, and the project's own floor table
 * judges them, so their paths have to use its folder names. A parameterised test plants one
 * include at a time and expects either silence or exactly one problem; the last test builds up a
 * graph of game folders until it closes a cycle.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "layers/IncludeFloors.h"
#include "support/TempDir.h"

namespace {

// A tree of a few sources in the project's folders, each including the next.
class PlantedTree {
public:
    // Opening the stream truncates, so adding a path again replaces its includes. A file without
    // includes is still worth planting, because the checker ignores includes that name no existing
    // file.
    void Add(const std::string& path, const std::vector<std::string>& includes = {}) {
        std::filesystem::create_directories((_dir / path).parent_path());
        std::ofstream out(_dir / path);
        for (const std::string& include : includes) {
            out << "#include \"" << include << "\"\n";
        }
    }
    std::vector<std::string> Problems() const {
        return IncludeFloors::Project().Problems(_dir.path());
    }

private:
    TempDir _dir;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

}  // namespace

TEST(IncludeFloors, TheGameSourcesKeepTheirFloors) {
    // The root has to be the folder that holds engine, game and the rest, since top folders not
    // found there are skipped.
    const std::vector<std::string> problems =
        IncludeFloors::Project().Problems(std::filesystem::path(GAMBIT_TEST_DIR) / "..");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

struct PlantedCase {
    // Also becomes the test's name in the generator below, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* source;
    const char* target;
    // A part of the one problem the plant must raise; empty when it breaks no floor.
    const char* problem;
};

class IncludeFloorsPlanted : public testing::TestWithParam<PlantedCase> {};

TEST_P(IncludeFloorsPlanted, NamesOnlyTheIncludeThatReachesUp) {
    const PlantedCase& c = GetParam();
    PlantedTree tree;
    tree.Add("engine/core/Vec3.h");
    tree.Add("engine/scene/World.h", {"engine/core/Vec3.h"});
    // Without the target on disk, its include would be taken for a library's and no problem could
    // arise.
    tree.Add(c.target);
    // The last two includes must add nothing: engine/core is the lowest floor, and
    // nlohmann_quoted.h is not in the tree.
    tree.Add(c.source, {c.target, "engine/core/Vec3.h", "nlohmann_quoted.h"});
    const std::vector<std::string> problems = tree.Problems();
    if (std::string(c.problem).empty()) {
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        return;
    }
    // Has to be an ASSERT, as problems[0] is read next. The exact count also shows that the
    // harmless includes were not reported.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
}

// The last two cases cover the two ways to stand on no floor. In OnNoFloor the tests folder is not
// a top folder, so Rig.h is never read as a source and only the include of it is reported. In
// FromNoFloor the source itself is reported and its includes are not looked at.
INSTANTIATE_TEST_SUITE_P(
    Includes, IncludeFloorsPlanted,
    testing::Values(PlantedCase{"Downward", "engine/render/Mesh.h", "engine/scene/Node.h", ""},
                    PlantedCase{"OwnFolder", "engine/render/Mesh.cpp", "engine/render/Mesh.h", ""},
                    PlantedCase{"BackEndOnItsInterface", "engine/platform/sdl/SdlPlatform.cpp",
                                "engine/platform/Platform.h", ""},
                    PlantedCase{"GameOnEngine", "game/UI/Panel.cpp", "engine/ui/Canvas.h", ""},
                    PlantedCase{"Upward", "engine/core/Log.cpp", "engine/render/Mesh.h",
                                "engine/render is not below engine/core"},
                    PlantedCase{"RendererOnInterface", "engine/render/Renderer.cpp",
                                "engine/ui/Canvas.h", "engine/ui is not below engine/render"},
                    PlantedCase{"SameFloor", "engine/io/TextFile.cpp", "engine/input/Touch.h",
                                "engine/input is not below engine/io"},
                    PlantedCase{"InterfaceOnBackEnd", "engine/platform/Haptics.cpp",
                                "engine/platform/web/WebHaptics.h",
                                "engine/platform/web is not below engine/platform"},
                    PlantedCase{"BackEndOnBackEnd", "engine/platform/web/WebPlatform.cpp",
                                "engine/platform/sdl/SdlPlatform.h",
                                "engine/platform/sdl is not below engine/platform/web"},
                    PlantedCase{"EngineOnGame", "engine/scene/World.cpp", "game/UI/Panel.h",
                                "game is not below engine/scene"},
                    PlantedCase{"GameOnTools", "game/UI/Panel.cpp", "tools/AutoPilot.h",
                                "tools is not below game"},
                    PlantedCase{"OnNoFloor", "tools/AutoPilot.cpp", "tests/support/Rig.h",
                                "tests/support/Rig.h, which stands on no floor"},
                    PlantedCase{"FromNoFloor", "engine/newfolder/Thing.cpp", "engine/core/Log.h",
                                "engine/newfolder/Thing.cpp stands on no floor"}),
    [](const testing::TestParamInfo<PlantedCase>& info) { return info.param.name; });

TEST(IncludeFloors, GameFoldersMayLeanOnEachOtherButNotInACycle) {
    PlantedTree tree;
    tree.Add("game/Gameplay/Piece.h");
    tree.Add("game/Composition/Session.cpp", {"game/Gameplay/Piece.h", "game/UI/Panel.h"});
    tree.Add("game/UI/Panel.h", {"game/Gameplay/Piece.h"});
    // Composition leans on Gameplay and UI, and UI on Gameplay. Gameplay is reached by two routes,
    // but neither leads back, so this is no cycle.
    EXPECT_TRUE(tree.Problems().empty()) << Joined(tree.Problems());

    tree.Add("game/Gameplay/Piece.cpp", {"game/Gameplay/Piece.h", "game/Composition/Session.h"});
    // May be planted after the file that includes it, because nothing is read until Problems runs.
    tree.Add("game/Composition/Session.h");
    const std::vector<std::string> problems = tree.Problems();
    // The new edge from Gameplay to Composition also closes a longer loop through UI. It adds no
    // second line: the walk finishes Gameplay before it comes to UI, and a finished folder is not
    // entered again.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0],
              "folders include each other: game/Composition -> game/Gameplay -> "
              "game/Composition");
}
