#pragma once

namespace engine {

class Animator;

// Logic attached to one state of an animator's state machine. The animator owns it and calls
// it when the state is entered, on every animator update while the state plays, and when the
// state is left.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/) {}
    virtual void OnStateExit(Animator& /*animator*/) {}
};

}  // namespace engine
