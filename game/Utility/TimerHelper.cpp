#include "game/Utility/TimerHelper.h"

void TimerHelper::StartTimer() {
    timerCoroutine = StartRoutine(Timer());
}

void TimerHelper::CancelTimer() {
    if (timerCoroutine != 0) {
        StopRoutine(timerCoroutine);
    }
}

// One suspension point: clang 14, the browser build's compiler, crashes splitting a routine that
// awaits in both arms of an if.
engine::Routine TimerHelper::Timer() {
    using Wait = engine::detail::WaitAwaiter;
    const Wait wait =
        isRealtime ? Wait(engine::WaitRealSeconds{duration}) : Wait(engine::WaitSeconds{duration});
    co_await wait;
    callback.Invoke();
}
