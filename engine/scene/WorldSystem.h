#pragma once

namespace engine {

class World;

// A subsystem that the frame loop drives at fixed points (input, physics, tweens, rendering).
// Scene code stays ignorant of what the systems are.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // First thing in a frame: fill input.
    virtual void OnFrameBegin(World& /*world*/) {}
    // One fixed step, after the behaviours' physics-step hooks.
    virtual void OnPhysicsStep(World& /*world*/, float /*fixedDeltaTime*/) {}
    // After routines: tweens advance here.
    virtual void OnAnimate(World& /*world*/) {}
    // After every update; skipped by headless runs that have no renderer.
    virtual void OnRender(World& /*world*/) {}
};

}  // namespace engine
