#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

// A headless World with real physics, stepped at the game's fixed frame time unless told
// another (`frameSeconds`), on a 720 x 1280 portrait screen. Touches given to Touch() are this
// frame's only; a frame without one reports no finger.
struct WorldFixture {
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    WorldFixture() : physics(world.AddSystem<engine::PhysicsWorld>()) {
        world.input().SetScreenSize(720, 1280);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Frame() {
        world.input().ClearTouches();
        if (_touch) {
            world.input().SetTouches({*_touch});
            _touch.reset();
        }
        world.Frame(frameSeconds);
    }
    // The finger for the next frame.
    void Touch(engine::TouchPhase phase, engine::Vec2 position) {
        engine::Touch touch;
        touch.phase = phase;
        touch.position = position;
        _touch = touch;
    }
    // Frames until `done` holds, at most `limit`; the number of frames run, or -1.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    int Layer(const char* name) { return world.layers().NameToLayer(name); }

    float frameSeconds = kFrameSeconds;
    engine::World world;
    engine::PhysicsWorld& physics;

private:
    std::optional<engine::Touch> _touch;
};
