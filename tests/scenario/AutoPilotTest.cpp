#include <gtest/gtest.h>

#include "support/EventRecorder.h"
#include "support/RunnerRig.h"
#include "tools/AutoPilot.h"

namespace {

// The built-in player on the straight test road, with a level object holding the enemies.
struct Autoplay : RunnerRig {
    Autoplay() {
        level = &world.CreateNode("Level");
        assets.currentLevelObject.SetValue(engine::Ref<engine::Scenode>(*level));
        playerLevel.SetValue(2);
        world.AddSystem<AutoPilot>(assets, *player);
        // As the game does once the level is in place: the built-in player's finger waits for it.
        assets.onLevelLoaded.Raise();
    }
    void Place(float z, float x, int enemyLevel) {
        EnemyTemplate::Settings settings;
        settings.level = enemyLevel;
        settings.force = 300;
        world.Instantiate(EnemyTemplate::Make(pieces, settings), {x, 0, z}, {}, level);
    }

    engine::Scenode* level = nullptr;
};

TEST(AutoPilot, StartsTheRunTakesTheWeakerEnemyAndKeepsClearOfTheStrongerOne) {
    // columns: strong enemy's side, weak enemy's side (the weak one stands a little later)
    const std::pair<float, float> layouts[] = {{0.0f, 1.2f}, {0.0f, -1.2f}, {-1.0f, 1.0f}};
    for (auto [strongX, weakX] : layouts) {
        Autoplay f;
        f.Place(20.0f, strongX, 5);
        f.Place(24.0f, weakX, 1);
        int beaten = 0, hitUs = 0;
        f.onPlayerHitEnemy.Register([&] { ++beaten; });
        f.onEnemyHitPlayer.Register([&] { ++hitUs; });
        f.Frames(400);
        EXPECT_TRUE(f.isGamePlayStarted.Value()) << strongX << " " << weakX;
        EXPECT_EQ(beaten, 1) << "strong at " << strongX << ", weak at " << weakX;
        EXPECT_EQ(hitUs, 0) << "strong at " << strongX << ", weak at " << weakX;
    }
}

}  // namespace
