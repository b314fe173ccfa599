#pragma once

#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// How a suspended routine wants to be woken.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
};

// A resumable routine written as a C++20 coroutine: `co_await NextFrame{}`,
// `co_await WaitSeconds{t}`, `co_await WaitRealSeconds{t}`. A behaviour starts it; the World
// resumes it; stopping it or ending its owner destroys the frame, so code after the
// suspension point never runs.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(CoroutineHandle<promise_type>::from_promise(*this));
        }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = CoroutineHandle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{{RoutineWait::Kind::NextFrame, 0.0f}} {}
};
struct WaitSeconds : detail::WaitAwaiter {
    explicit WaitSeconds(float s) : WaitAwaiter{{RoutineWait::Kind::ScaledSeconds, s}} {}
};
struct WaitRealSeconds : detail::WaitAwaiter {
    explicit WaitRealSeconds(float s) : WaitAwaiter{{RoutineWait::Kind::RealSeconds, s}} {}
};

// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = unsigned long;

}  // namespace engine
