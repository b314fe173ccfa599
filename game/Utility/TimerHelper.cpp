#include "game/Utility/TimerHelper.h"

void TimerHelper::StartTimer() {
    timerCoroutine = StartRoutine(Timer());
}

void TimerHelper::CancelTimer() {
    if (timerCoroutine != 0) {
        StopRoutine(timerCoroutine);
    }
}

engine::Routine TimerHelper::Timer() {
    if (isRealtime) {
        co_await engine::WaitRealSeconds{duration};
    } else {
        co_await engine::WaitSeconds{duration};
    }
    callback.Invoke();
}
