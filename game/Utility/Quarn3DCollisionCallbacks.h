/*
 * Routes the three collision overrides through Call to whichever function is set for that message,
 * passing the collision on by reference.
 */
#pragma once

#include <functional>

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

// Hands its node's collision begin, stay and end messages to functions that code sets.
class Quarn3DCollisionCallbacks : public engine::Behaviour {
public:
    using Callback = std::function<void(const engine::Collision&)>;

    Callback OnContactBeginCallback;
    Callback OnContactStayCallback;
    Callback OnContactEndCallback;

protected:
    void OnCollisionBegin(const engine::Collision& c) override { Call(OnContactBeginCallback, c); }
    void OnCollisionStay(const engine::Collision& c) override { Call(OnContactStayCallback, c); }
    void OnCollisionEnd(const engine::Collision& c) override { Call(OnContactEndCallback, c); }

private:
    static void Call(const Callback& callback, const engine::Collision& collision) {
        // Calling an empty std::function throws std::bad_function_call, so a message with no
        // function set is ignored instead.
        if (callback) {
            callback(collision);
        }
    }
};
