#pragma once

#include <string>

#include "engine/anim/StateBehaviour.h"

// Picks one of the variants of its animator state each time the state is entered: a whole
// number from Min to Max, or for a blend tree the matching point between 0 and 1.
class StateMachineRandomizeStateBhv : public engine::StateBehaviour {
public:
    int Min = 0;
    int Max = 0;
    std::string parameterName;
    bool useBlendTree = false;

    void OnStateEnter(engine::Animator& animator) override;
};
