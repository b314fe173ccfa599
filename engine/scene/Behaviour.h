#pragma once

#include <cstddef>
#include <functional>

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

protected:
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnPhysicsStep() {}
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

    bool _started = false;
    bool _startQueued = false;
    std::size_t _slot = 0;
};

}  // namespace engine
