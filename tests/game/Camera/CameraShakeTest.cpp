/*
 * Checks that CameraShake plays around a node's resting place, returns to it exactly, and first
 * completes a tween already running on that node. The fixture sets a 0.5 s shake and steps the
 * world by 0.05 s, so ten frames make up one whole shake and the frame counts in the tests follow
 * from that.
 */
#include "game/Camera/CameraShake.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

// The references are initialised from the world in declaration order, so the world has to stay the
// first member.
struct ShakeFixture {
    engine::World world;
    engine::Scenode& node = world.CreateNode("shaken");
    CameraShake& shake = node.AddComponent<CameraShake>();
    const engine::Vec3 rest{1, 2, 3};

    explicit ShakeFixture(engine::Ease ease) {
        node.transform().setLocalPosition(rest);
        shake.shakeDuration = 0.5f;
        shake.shakeEase = ease;
        shake.shakeStrenght = {0.3f, 0.3f, 0.0f};
        shake.vibrato = 10;
        shake.randomness = 90.0f;
    }
    engine::Vec3 position() const { return node.transform().localPosition(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(0.05f);
        }
    }
};

TEST(CameraShake, ASecondShakeCutsTheFirstShortAndRunsInFull) {
    for (engine::Ease ease : {engine::Ease::Unset, engine::Ease::Linear, engine::Ease::OutBack}) {
        ShakeFixture f(ease);
        f.shake.Shake();
        f.Frames(2);  // 0.1 s into the first shake
        EXPECT_NE(f.position(), f.rest);
        f.shake.Shake();
        EXPECT_EQ(f.position(), f.rest);  // the first one ended at the resting place
        engine::TweenSystem& tweens = engine::TweenSystem::In(f.world);
        // One playing tween means the first shake was ended, not left running under the second.
        EXPECT_EQ(tweens.playingCount(), 1u);

        f.Frames(9);  // 0.45 s: the second is still going
        EXPECT_TRUE(tweens.IsTweening(f.node));
        EXPECT_LE(std::abs(f.position().x - f.rest.x), 0.3f + 1e-5f);
        EXPECT_EQ(f.position().z, f.rest.z);  // no strength along z
        f.Frames(1);
        EXPECT_FALSE(tweens.IsTweening(f.node));
        EXPECT_EQ(f.position(), f.rest);
    }
}

TEST(CameraShake, CompletingTheRunningShakeSkipsItsCompletionCalls) {
    ShakeFixture f(engine::Ease::Linear);
    int calls = 0;
    engine::TweenSystem::In(f.world).MoveLocalPosition(f.node, {5, 5, 5}, 1.0f).OnComplete([&] {
        ++calls;
    });
    f.Frames(1);
    f.shake.Shake();
    EXPECT_EQ(calls, 0);
    // Twenty frames are 1 s, twice the length of the shake, so only the final place is left to
    // see.
    f.Frames(20);
    // The move jumped to its end, and the shake played around that place.
    EXPECT_EQ(f.position(), (engine::Vec3{5, 5, 5}));
}

TEST(CameraShake, PausedGameHoldsTheShake) {
    ShakeFixture f(engine::Ease::Linear);
    f.shake.Shake();
    f.Frames(2);
    const engine::Vec3 held = f.position();
    f.world.time().setTimeScale(0.0f);
    f.Frames(20);
    EXPECT_EQ(f.position(), held);
    f.world.time().setTimeScale(1.0f);
    // Two frames before the pause and eight after it make the full ten; the twenty paused frames
    // count for nothing.
    f.Frames(8);
    EXPECT_EQ(f.position(), f.rest);
}

}  // namespace
