#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/CallbackList.h"

// Runs `callback` `duration` seconds after StartTimer (real seconds when `isRealtime`). A second
// StartTimer leaves the first timer running and holds only the newest, which is the one
// CancelTimer (and destruction) stops.
class TimerHelper : public engine::Behaviour {
public:
    float duration = 0.0f;
    bool isRealtime = false;
    engine::CallbackList<> callback;

    void StartTimer();
    void CancelTimer();

protected:
    void OnDestroy() override { CancelTimer(); }

private:
    engine::Routine Timer();

    engine::RoutineId timerCoroutine = 0;
};
