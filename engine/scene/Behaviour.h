#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/scene/BehaviourHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider;
struct Collision;
class DebugDraw;

// A component with game logic: per-frame and physics-step hooks, contact messages and
// routines that it owns.
class Behaviour : public Component {
public:
    // Runs the routine up to its first suspension at once, then from the frame loop.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // A call made `seconds` of scaled time from now, unless the owner ends first.
    RoutineId Invoke(std::function<void()> call, float seconds);

    // True once the hook's call reached the empty one every behaviour inherits.
    bool LeftHook(std::uint8_t hookBit) const { return (_leftHooks & hookBit) != 0; }

protected:
    virtual void OnStart() {}
    // These three, when not overridden, take the behaviour off the hook's loop: an override
    // must not call them.
    virtual void OnUpdate();
    virtual void OnAfterUpdate();
    virtual void OnPhysicsStep();
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnCollisionBegin(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionEnd(const Collision& /*collision*/) {}
    // Adds this behaviour's editor guides to `draw`; called only when guides are shown, and
    // the Selected form only for the selected node and its descendants.
    virtual void OnDrawGuides(DebugDraw& /*draw*/) {}
    virtual void OnDrawGuidesSelected(DebugDraw& /*draw*/) {}

private:
    friend class World;

    void LeaveHook(BehaviourHooks::Hook hook);

    std::uint8_t _leftHooks = 0;
    bool _started = false;
    bool _startQueued = false;
    std::size_t _slot = 0;
};

}  // namespace engine
