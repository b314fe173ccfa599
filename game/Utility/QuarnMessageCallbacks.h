#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/CallbackList.h"

// Runs configured calls at the moments of its own life: creation, enabling, the first frame,
// disabling and destruction.
class QuarnMessageCallbacks : public engine::Behaviour {
public:
    engine::CallbackList<> OnCreateCallback;
    engine::CallbackList<> OnEnableCallback;
    engine::CallbackList<> OnStartCallback;
    engine::CallbackList<> OnDisableCallback;
    engine::CallbackList<> OnDestroyCallback;

protected:
    void OnCreate() override { OnCreateCallback.Invoke(); }
    void OnEnable() override { OnEnableCallback.Invoke(); }
    void OnStart() override { OnStartCallback.Invoke(); }
    void OnDisable() override { OnDisableCallback.Invoke(); }
    void OnDestroy() override { OnDestroyCallback.Invoke(); }
};
