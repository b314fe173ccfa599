/*
 * Run is the coroutine body, and Start hands it to the owner together with a shared pointer to
 * this object. Timing and callbacks are read from the object while it runs, so the setters and
 * UpdateTiming also reach a routine already under way. Every routine started from one object
 * shares these fields, the elapsed time included.
 */
#include "game/Utility/BetterCoroutine.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace Brevane::Utility {

BetterCoroutine::BetterCoroutine(engine::Behaviour& owner, float delay, float step,
                                 Callback startCallback, ActionCallback actionCallback,
                                 Callback endCallback)
    : _behaviour(&owner),
      _delay(delay),
      _step(step),
      _startCallback(std::move(startCallback)),
      _actionCallback(std::move(actionCallback)),
      _endCallback(std::move(endCallback)) {}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Behaviour& owner,
                                                                  float delay, float step,
                                                                  Callback startCallback,
                                                                  ActionCallback actionCallback,
                                                                  Callback endCallback) {
    auto routine =
        std::make_shared<BetterCoroutine>(owner, delay, step, std::move(startCallback),
                                          std::move(actionCallback), std::move(endCallback));
    routine->Start();
    return routine;
}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Behaviour& owner,
                                                                  float delay, Callback callback) {
    // A step of 0 selects the mode that reports each frame; with no progress callback, just the
    // end callback has an effect.
    return CreateCoroutine(owner, delay, 0.0f, nullptr, nullptr, std::move(callback));
}

void BetterCoroutine::Start() {
    if (_behaviour) {
        // shared_from_this needs a shared_ptr that already owns the object, which is why
        // CreateCoroutine builds it with make_shared.
        _routine = _behaviour->StartRoutine(Run(shared_from_this()));
    }
}

void BetterCoroutine::Stop() {
    if (_behaviour) {
        _behaviour->StopRoutine(_routine);
    }
}

void BetterCoroutine::UpdateTiming(float delay, float step) {
    _delay = delay;
    _step = step;
}

void BetterCoroutine::Progress(float elapsed) const {
    if (_actionCallback) {
        _actionCallback(elapsed);
    }
}

// Static with the pointer as a parameter, because the coroutine frame keeps its own copy of
// parameters, whereas a member coroutine would hold only a bare this.
engine::Routine BetterCoroutine::Run(std::shared_ptr<BetterCoroutine> self) {
    self->_running = true;
    self->_time = 0.0f;
    if (self->_startCallback) {
        self->_startCallback();
    }
    // Decided once: a routine begun without a step keeps reporting each frame even if UpdateTiming
    // sets one later.
    const bool stepped = self->_step > 0.0f;
    float sinceStep = 0.0f;
    const engine::Time& time = self->_behaviour->world().time();
    // With a delay of 0 the test still passes once, so the end callback waits for the next frame.
    // A negative delay skips the loop entirely.
    while (self->_time <= self->_delay) {
        co_await engine::NextFrame{};
        self->_time += time.deltaTime();
        if (!stepped) {
            self->Progress(self->_time);
            continue;
        }
        sinceStep += time.deltaTime();
        // The excess over a step is dropped, so steps are counted from each call afresh.
        if (sinceStep >= self->_step) {
            // With a step of 0.5 and frames of 0.2 seconds, the calls come at 0.6 and 1.2.
            sinceStep = 0.0f;
            self->Progress(self->_time);
        }
    }
    // Elapsed time can pass the delay: with a delay of 1 and frames of 0.3, the last frame reports
    // 1.2 and this call then reports 1.
    self->Progress(self->_delay);
    if (self->_endCallback) {
        self->_endCallback();
    }
    // Cleared after the end callback, so IsRunning is still true inside it.
    self->_running = false;
}

}  // namespace Brevane::Utility
