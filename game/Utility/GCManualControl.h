#pragma once

#include "engine/scene/Behaviour.h"

// Takes the heap's clean-ups into the game's hands: at creation the heap stops returning
// memory to the system on its own, and every `collectInterval` seconds of game time it is asked
// to once. An interval of 0 or less never asks. Does nothing in a World without a
// HeapCollector.
class GCManualControl : public engine::Behaviour {
public:
    int collectInterval = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    long _lastPeriod = -1;
};
