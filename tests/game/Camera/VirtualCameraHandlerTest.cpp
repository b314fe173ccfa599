/*
 * Checks that each level load sets the end camera's follow and lookAt to the active node tagged
 * TrackEndCamera, passing over an inactive node with the same tag, and that a later load replaces
 * targets that were destroyed.
 */
#include "game/Camera/VirtualCameraHandler.h"

#include <gtest/gtest.h>

#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"

namespace {

TEST(VirtualCameraHandler, EveryLevelLoadAimsTheEndCameraAtThatLevelsEndPoint) {
    engine::World world;
    auto& endCamera = world.CreateNode("End Camera").AddComponent<engine::VirtualCamera>();
    auto& handler = world.CreateNode("Camera Handler").AddComponent<VirtualCameraHandler>();
    handler.endGameCamera = &endCamera;

    // Each level holds an inactive decoy besides its live end point.
    auto loadLevel = [&](const char* name) -> engine::Scenode& {
        engine::Scenode& level = world.CreateNode(name);
        engine::Scenode& hidden = world.CreateNode("inactive end", &level);
        hidden.setTag("TrackEndCamera");
        hidden.SetActive(false);
        engine::Scenode& end = world.CreateNode("end", &level);
        end.setTag("TrackEndCamera");
        handler.OnLevelLoad();
        return end;
    };

    engine::Scenode& firstEnd = loadLevel("Level 1");
    EXPECT_EQ(endCamera.follow.Get(), &firstEnd);
    EXPECT_EQ(endCamera.lookAt.Get(), &firstEnd);

    // Destroying the parent takes the end point with it. The camera's reference then reads as
    // missing until the next load, and the second search cannot find the old end point.
    world.DestroyImmediate(*firstEnd.parent());
    EXPECT_TRUE(endCamera.follow.IsMissing());
    engine::Scenode& secondEnd = loadLevel("Level 2");
    EXPECT_EQ(endCamera.follow.Get(), &secondEnd);
    EXPECT_EQ(endCamera.lookAt.Get(), &secondEnd);
}

}  // namespace
