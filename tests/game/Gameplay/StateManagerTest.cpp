/*
 * Checks that StateManager announces a state only when it differs from the current one. The
 * fixture collects the announced values in a vector, which each test compares after a series of
 * calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "game/Gameplay/StateManager.h"

namespace {

class StateManagerTest : public ::testing::Test {
protected:
    StateManagerTest() {
        manager.onPlayerStateChanged = changed;
        changed.Register([this](int state) { raised.push_back(state); });
    }

    // Has to be declared before manager, whose initializer creates a node in it.
    engine::World world;
    engine::EventChannel<int> changed;
    StateManager& manager = world.CreateNode("Player").AddComponent<StateManager>();
    std::vector<int> raised;
};

TEST_F(StateManagerTest, OnlyRealChangesAreAnnounced) {
    manager.playerState(PlayerState::Idle);  // already Idle
    manager.playerState(PlayerState::Walk);
    manager.playerState(PlayerState::Walk);
    manager.playerState(PlayerState::slide);
    manager.playerState(PlayerState::Fight);
    // Walk, slide and Fight arrive as 1, 5 and 2.
    EXPECT_EQ(raised, (std::vector<int>{1, 5, 2}));
}

TEST_F(StateManagerTest, LevelLoadGoesBackToIdleOnceAndOnlyWhenNeeded) {
    manager.OnLevelLoad();
    EXPECT_TRUE(raised.empty());
    manager.playerState(PlayerState::Lose);
    manager.OnLevelLoad();
    // Already Idle after the first load, so this one adds no second 0.
    manager.OnLevelLoad();
    EXPECT_EQ(raised, (std::vector<int>{4, 0}));
    // Back at Idle, so the next move is a change again.
    manager.playerState(PlayerState::Walk);
    EXPECT_EQ(raised.back(), 1);
}

}  // namespace
