#pragma once

#include "engine/render/CameraBrain.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// Announces, once each, the start and the end of every blend of the camera brain beside it,
// checked once a frame: a blend that starts and ends between two checks goes unannounced.
class CheckForCameraBlending : public engine::Behaviour {
public:
    // For any code to listen to; nothing in the game does yet. Each thread has its own pair,
    // since a world runs on one thread and worlds on others raise theirs at the same time.
    static thread_local engine::EventChannel<> OnCameraBlendStarted;
    static thread_local engine::EventChannel<> OnCameraBlendFinished;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::CameraBrain* vistrelBrain = nullptr;
    bool wasBlendingLastFrame = false;
};
