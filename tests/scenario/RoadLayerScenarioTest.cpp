#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/Composition/PlayerComposition.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Gameplay/PlayerManager.h"
#include "support/SessionRig.h"

namespace {

// Top of the ground under the stage; the road lies well above it.
constexpr float kBelowTheRoad = -0.35f;

// The road of a shipped level meets only what may move on it by physics: a box dropped onto
// it on each layer of the game stands on it, or falls through to the ground, as that layer
// should.
TEST(RoadLayerScenario, WhatMayMoveOnTheRoadLandsOnItAndTheHeldCrowdPassesThrough) {
    struct Case {
        std::string layer;
        bool landsOnTheRoad;
    };
    const Case cases[] = {
        {"Default", false},  // friends waiting and enemies, held still until they are hit
        {PlayerComposition::kBodyLayer, true},
        {"DeadEnemy", true},
        {FriendlyManager::kBeatenLayer, true},
        {"Player", false},  // the crowd, held by its formation, and the piece's sensor
    };
    for (const Case& c : cases) {
        SessionRig rig;
        ASSERT_TRUE(rig.started);
        rig.Frames(60);
        engine::World& world = rig.session.world();
        ASSERT_NE(world.FindFirst<engine::MeshCollider>(), nullptr) << "the level has a road";
        const PlayerManager* player = world.FindFirst<PlayerManager>();
        ASSERT_NE(player, nullptr);
        // Just ahead of the piece, before anything waiting on the road.
        const engine::Vec3 above = player->transform().position() +
                                   player->transform().forward() * 3.0f + engine::Vec3{0, 1, 0};
        engine::Scenode& box = world.CreateNode("Dropped");
        box.setLayer(world.layers().NameToLayer(c.layer));
        box.transform().setPosition(above);
        box.AddComponent<engine::RigidBody>();
        box.AddComponent<engine::BoxCollider>().setSize({0.3f, 0.2f, 0.3f});
        rig.Frames(90);
        const float restsAt = box.transform().position().y;
        EXPECT_EQ(restsAt > kBelowTheRoad, c.landsOnTheRoad) << c.layer << " rests at " << restsAt;
        EXPECT_GT(restsAt, -1.0f) << c.layer << " fell through the ground";
    }
}

}  // namespace
