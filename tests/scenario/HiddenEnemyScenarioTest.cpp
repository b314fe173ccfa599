#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Text.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "support/SessionRig.h"
#include "tools/EnemySightings.h"
#include "tools/PlayerTier.h"

namespace {

// Twelve friends at the start make a crowd of four rows behind the piece, which runs the centre
// line unsteered into a level 5 enemy: by the kerb it stands clear of the piece but in the way
// of the members on that side and knocks them off; on the centre line it beats the piece.
std::string CrowdMeetsEnemyAt(float enemyX) {
    std::string friends;
    for (int row = 0; row < 4; ++row) {
        for (int x = -1; x <= 1; ++x) {
            friends += std::string(friends.empty() ? "" : ", ") +
                       "{\"distance\": " + std::to_string(6 + row) +
                       ", \"x\": " + std::to_string(x) + ", \"level\": 1}";
        }
    }
    return "{\"name\": \"Crowd\", \"track\": {\"points\": [[0,0,0],[0,0,20],[0,0,40],"
           "[0,0,60]]}, \"friends\": [" +
           friends + "], \"enemies\": [{\"distance\": 40, \"x\": " + std::to_string(enemyX) +
           ", \"level\": 5}], \"boss\": {\"level\": 1}}";
}

struct Outcome {
    int roadLosses = 0;  // members knocked off, and the piece beaten
    int lossesToHidden = 0;
};

// Words in the popups' layer, stretched between two corners given as shares of the screen.
struct Words {
    engine::Vec2 from;
    engine::Vec2 to;
};

void LayWords(GameSession& session, const Words& words) {
    engine::Scenode& node = session.world().CreateNode("Words", session.interface().popupLayer);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = words.from;
    rect.anchorMax = words.to;
    rect.sizeDelta = engine::Vec2();
    node.AddComponent<engine::Text>().SetText("WAIT");
}

// The level played to its end without steering, judged against the slowest person's reaction;
// with `chase` set, the game's camera is held there instead of where the game puts it.
Outcome Play(const std::string& level, std::optional<engine::Vec3> chase,
             std::optional<Words> words) {
    const LevelFolder levels({level});
    SessionRig rig(levels.path());
    EXPECT_TRUE(rig.started);
    GameAssets& assets = rig.session.assets();
    if (words) {
        LayWords(rig.session, *words);
    }
    EnemySightings sightings(assets, rig.session.player(),
                             PlayerTier::People().front().reactionSeconds,
                             rig.session.interface().popupLayer);
    Outcome outcome;
    bool ended = false;
    assets.onMemberLost.Register([&] { ++outcome.roadLosses; });
    assets.onEnemyHitPlayer.Register([&] { ++outcome.roadLosses; });
    assets.onLevelWin.Register([&] { ended = true; });
    assets.onLevelFail.Register([&] { ended = true; });
    rig.Frames(3);
    rig.TapField();
    engine::VirtualCamera& camera = *rig.session.stage().playerCamera;
    for (int frame = 0; frame < 60 * 30 && !ended; ++frame) {
        camera.followOffset = chase.value_or(camera.followOffset);
        rig.Frames(1);
        sightings.Look(rig.session.world());
    }
    EXPECT_TRUE(ended);
    outcome.lossesToHidden = sightings.lossesToHiddenEnemies();
    return outcome;
}

TEST(HiddenEnemyScenario, OnlyWhatStandsBetweenTheEyeAndTheEnemyHidesIt) {
    // Just behind the last row and below the members' heads, the crowd fills the picture.
    const engine::Vec3 amongTheCrowd{0.0f, 0.4f, -6.0f};
    const Words overEverything{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const Words inTheTopCorner{{0.8f, 0.9f}, {1.0f, 1.0f}};
    struct Case {
        const char* note;
        float enemyX;
        std::optional<engine::Vec3> chase;
        std::optional<Words> words;
        bool hidden;
    };
    const Case cases[] = {
        {"the game's camera shows the enemy by the kerb", 1.3f, std::nullopt, std::nullopt, false},
        {"the game's camera shows the enemy on the centre line", 0.0f, std::nullopt, std::nullopt,
         false},
        {"from among the crowd the enemy by the kerb is hidden", 1.3f, amongTheCrowd, std::nullopt,
         true},
        {"from among the crowd the enemy on the line is hidden", 0.0f, amongTheCrowd, std::nullopt,
         true},
        {"words over the whole picture hide the enemy", 0.0f, std::nullopt, overEverything, true},
        {"words in a corner leave the enemy in sight", 0.0f, std::nullopt, inTheTopCorner, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const Outcome outcome = Play(CrowdMeetsEnemyAt(c.enemyX), c.chase, c.words);
        ASSERT_GT(outcome.roadLosses, 0);
        EXPECT_EQ(outcome.lossesToHidden, c.hidden ? outcome.roadLosses : 0);
    }
}

}  // namespace
