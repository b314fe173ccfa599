/*
 * Passes a behaviour's routines to its world's scheduler, with itself as owner, and takes it off
 * the loops of hooks it does not override.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
// Both parameters are taken by value, so the coroutine frame holds its own copies through the
// wait.
Routine CallAfter(std::function<void()> call, float seconds) {
    co_await WaitSeconds{seconds};
    call();
}
}  // namespace

RoutineId Behaviour::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    world().routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    world().routines().StopAll(*this);
}

void Behaviour::OnUpdate() {
    LeaveHook(BehaviourHooks::kUpdate);
}

void Behaviour::OnAfterUpdate() {
    LeaveHook(BehaviourHooks::kAfterUpdate);
}

void Behaviour::OnPhysicsStep() {
    LeaveHook(BehaviourHooks::kPhysicsStep);
}

void Behaviour::LeaveHook(BehaviourHooks::Hook hook) {
    _leftHooks |= BehaviourHooks::Bit(hook);
    // The lists are only marked here, not changed, so a loop stepping over one is not disturbed.
    world()._hooks.MarkStale();
}

RoutineId Behaviour::Invoke(std::function<void()> call, float seconds) {
    return StartRoutine(CallAfter(std::move(call), seconds));
}

}  // namespace engine
