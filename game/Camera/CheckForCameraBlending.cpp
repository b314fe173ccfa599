#include "game/Camera/CheckForCameraBlending.h"

#include "engine/scene/Scenode.h"

thread_local engine::EventChannel<> CheckForCameraBlending::OnCameraBlendStarted{
    "OnCameraBlendStarted"};
thread_local engine::EventChannel<> CheckForCameraBlending::OnCameraBlendFinished{
    "OnCameraBlendFinished"};

void CheckForCameraBlending::OnCreate() {
    vistrelBrain = node().GetComponent<engine::CameraBrain>();
}

void CheckForCameraBlending::OnStart() {
    wasBlendingLastFrame = false;
}

// Reads the brain as it stood at the end of the previous frame, so the order of the two
// components on the node does not matter.
void CheckForCameraBlending::OnUpdate() {
    if (vistrelBrain->IsBlending()) {
        if (!wasBlendingLastFrame) {
            OnCameraBlendStarted.Raise();
        }
        wasBlendingLastFrame = true;
    } else if (wasBlendingLastFrame) {
        OnCameraBlendFinished.Raise();
        wasBlendingLastFrame = false;
    }
}
