#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/Content/GameSession.h"
#include "game/Content/LevelLibrary.h"
#include "support/GameStart.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game started at a saved level index, run until that level has loaded.
struct ThemedStart {
    ThemedStart(const std::filesystem::path& levelDir, int levelIndex) {
        std::ofstream(data / "settings.json")
            << "{\"LevelIndex\": " << levelIndex << ", \"LevelIndexPlayed\": 1}";
        std::string failure;
        started = StartGame(session, data.path(), failure, levelDir);
        bool loaded = false;
        session.assets().onLevelLoaded.Register([&loaded] { loaded = true; });
        for (int i = 0; i < 10 && !loaded; ++i) {
            session.Frame(kFrame);
        }
        started = started && loaded;
    }

    TempDir data;
    GameSession session;
    bool started = false;
};

// The shipped levels with every "theme" taken out.
void CopyWithoutThemes(const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(ShippedLevels())) {
        std::ifstream in(entry.path());
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object()) {
            doc.erase("theme");
        }
        std::ofstream(to / entry.path().filename()) << doc.dump();
    }
}

TEST(LevelTheme, EachLevelDressesTheSkyGroundAndRoadInItsThemeOrTheDefault) {
    LevelLibrary shipped;
    std::vector<std::string> problems;
    ASSERT_TRUE(shipped.Load(ShippedLevels(), problems));
    ASSERT_GE(shipped.levels().size(), 3u);
    TempDir plain;
    CopyWithoutThemes(plain.path());
    struct Case {
        const char* note;
        std::filesystem::path levels;
        int levelIndex;
        LevelTheme expected;
    };
    const Case cases[] = {
        {"first shipped level", ShippedLevels(), 0, shipped.levels()[0].theme},
        {"third shipped level", ShippedLevels(), 2, shipped.levels()[2].theme},
        {"a level without a theme", plain.path(), 2, LevelTheme{}},
    };
    for (const Case& c : cases) {
        ThemedStart start(c.levels, c.levelIndex);
        ASSERT_TRUE(start.started) << c.note;
        ASSERT_EQ(start.session.assets().levelIndex.Value(), c.levelIndex) << c.note;
        const StageComposition& stage = start.session.stage();
        EXPECT_EQ(stage.sky->zenith, c.expected.skyZenith) << c.note;
        EXPECT_EQ(stage.sky->horizon, c.expected.skyHorizon) << c.note;
        auto* ground = stage.ground->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(ground->sharedMaterial()->color(), c.expected.ground) << c.note;
        engine::Scenode* level = start.session.assets().currentLevelObject.Value().Get();
        ASSERT_NE(level, nullptr);
        auto* road = level->Find("Track")->GetComponent<engine::MeshRenderer>();
        auto painted = road->propertyBlock().FindColor("_Color");
        ASSERT_TRUE(painted.has_value()) << c.note;
        EXPECT_EQ(*painted, c.expected.road) << c.note;
    }
    // The shipped levels are not all in the default colours, so the cases above tell apart.
    EXPECT_NE(shipped.levels()[2].theme.skyZenith, LevelTheme{}.skyZenith);
}

}  // namespace
