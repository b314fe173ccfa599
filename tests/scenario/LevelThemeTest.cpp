/*
 * Starts a whole game session on each of two small levels and reads the colours back from the
 * objects that show them. ThemedStart prepares the folders, starts the session and runs frames
 * until the level reports that it has loaded. The test then compares sky, ground and road with the
 * level's theme, or with a default LevelTheme for the level that names no colours.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/Composition/GameSession.h"
#include "game/Templates/LevelLook.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two levels on one straight road: the first says nothing of its colours, the second names all
// four.
void WriteThemedLevels(const std::filesystem::path& dir) {
    const std::string track = R"("track": {"points": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]})";
    // Each unnamed stream is closed at the end of its statement, so all three files are complete
    // when the function returns.
    std::ofstream(dir / "plain.json") << R"({"name": "Plain", )" << track << "}";
    std::ofstream(dir / "themed.json")
        << R"({"name": "Themed", )" << track
        << R"(, "theme": {"skyZenith": [0.18, 0.5, 0.78], "skyHorizon": [0.92, 0.88, 0.74],)"
        << R"( "ground": [0.82, 0.7, 0.45], "road": [0.48, 0.4, 0.36]}})";
    std::ofstream(dir / "levels.json") << R"({"levels": ["plain.json", "themed.json"]})";
}

// The game started at a saved level index, run until that level has loaded.
struct ThemedStart {
    // The order matters: the level files and the saved settings must be on disk before Start is
    // given their folders. LevelIndex in the settings decides which of the two levels is loaded.
    explicit ThemedStart(int levelIndex) {
        WriteThemedLevels(levels.path());
        std::ofstream(data / "settings.json")
            << "{\"LevelIndex\": " << levelIndex << ", \"LevelIndexPlayed\": 1}";
        GameSession::Options options;
        options.dataDir = data.path();
        options.levelDir = levels.path();
        options.analytics = false;
        std::vector<std::string> problems;
        started = session.Start(options, problems);
        bool loaded = false;
        session.assets().onLevelLoaded.Register([&loaded] { loaded = true; });
        // Stops as soon as the level has loaded and gives up after ten frames, so a level that
        // never loads fails the test instead of hanging it.
        for (int i = 0; i < 10 && !loaded; ++i) {
            session.Frame(kFrame);
        }
        // From here on, started means both that the session began and that its level arrived.
        started = started && loaded;
    }

    // The folders stand above the session so that they are destroyed after it and exist for as
    // long as it runs.
    TempDir data;
    TempDir levels;
    GameSession session;
    bool started = false;
};

TEST(LevelTheme, EachLevelDressesTheSkyGroundAndRoadInItsThemeOrTheDefault) {
    const LevelTheme defaults;
    struct Case {
        int levelIndex;
        LevelTheme expected;  // as the level file says, or the defaults where it says nothing
    };
    // The colours of themed.json, the second level. The file gives three numbers for each colour;
    // the fourth, 1, is expected to be filled in.
    LevelTheme third;
    third.skyZenith = {0.18f, 0.50f, 0.78f, 1.0f};
    third.skyHorizon = {0.92f, 0.88f, 0.74f, 1.0f};
    third.ground = {0.82f, 0.70f, 0.45f, 1.0f};
    third.road = {0.48f, 0.40f, 0.36f, 1.0f};
    for (const Case& c : {Case{0, defaults}, Case{1, third}}) {
        ThemedStart start(c.levelIndex);
        ASSERT_TRUE(start.started) << c.levelIndex;
        // Makes sure the colours below belong to the wanted level, not to another one the session
        // might have chosen.
        ASSERT_EQ(start.session.assets().levelIndex.Value(), c.levelIndex);
        const StageComposition& stage = start.session.stage();
        EXPECT_EQ(stage.sky->zenith, c.expected.skyZenith) << c.levelIndex;
        EXPECT_EQ(stage.sky->horizon, c.expected.skyHorizon) << c.levelIndex;
        auto* ground = stage.ground->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(ground->sharedMaterial()->color(), c.expected.ground) << c.levelIndex;
        engine::Scenode* level = start.session.assets().currentLevelObject.Value().Get();
        ASSERT_NE(level, nullptr);
        auto* road = level->Find("Track")->GetComponent<engine::MeshRenderer>();
        // The road's colour is looked up in its renderer's property block, whereas the ground's is
        // read from its material. The lookup may find nothing, hence the check before it is used.
        auto painted = road->propertyBlock().FindColor("_Color");
        ASSERT_TRUE(painted.has_value());
        EXPECT_EQ(*painted, c.expected.road) << c.levelIndex;
    }
}

}  // namespace
