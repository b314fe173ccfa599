#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Brevane::Utility {

// A timed pattern as an object: on its owner's routine it calls a start callback once, a
// progress callback with the elapsed (scaled) seconds every frame or every `step` seconds, one
// last progress call with the exact duration, then an end callback.
//
// It is held through shared_ptr: a running routine keeps its object alive, so letting go of
// the handle returned by CreateCoroutine never leaves the routine pointing at freed memory.
class BetterCoroutine : public std::enable_shared_from_this<BetterCoroutine> {
public:
    using Callback = std::function<void()>;
    using ActionCallback = std::function<void(float)>;

    BetterCoroutine(engine::Behaviour& owner, float delay, float step, Callback startCallback,
                    ActionCallback actionCallback, Callback endCallback);

    static std::shared_ptr<BetterCoroutine> CreateCoroutine(engine::Behaviour& owner, float delay,
                                                            float step, Callback startCallback,
                                                            ActionCallback actionCallback,
                                                            Callback endCallback);
    static std::shared_ptr<BetterCoroutine> CreateCoroutine(engine::Behaviour& owner, float delay,
                                                            Callback callback);

    // Starts a routine; called again it starts a second one beside the first. Nothing once
    // the owner is gone.
    void Start();
    // Stops the routine started last: no end callback, and IsRunning stays as it was.
    void Stop();
    void UpdateTiming(float delay, float step);
    void SetStartCallback(Callback callback) { _startCallback = std::move(callback); }
    void SetActionCallback(ActionCallback callback) { _actionCallback = std::move(callback); }
    void SetEndCallback(Callback callback) { _endCallback = std::move(callback); }

    float Duration() const { return _delay; }
    bool IsRunning() const { return _running; }

private:
    static engine::Routine Run(std::shared_ptr<BetterCoroutine> self);
    void Progress(float elapsed) const;

    engine::RoutineId _routine = 0;
    bool _running = false;
    engine::Ref<engine::Behaviour> _behaviour;  // a gone owner took its routines with it
    float _delay;
    float _time = 0.0f;
    float _step;
    Callback _startCallback;
    ActionCallback _actionCallback;
    Callback _endCallback;
};

}  // namespace Brevane::Utility
