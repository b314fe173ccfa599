#pragma once

#include <string>

#include "engine/anim/StateBehaviour.h"

// Leaves its animator state once the state has played through one whole pass, by setting the
// trigger that leads on.
class StateMachineLoopChangeBhv : public engine::StateBehaviour {
public:
    std::string stateAfterLoop;

    void OnStateUpdate(engine::Animator& animator) override;
};
