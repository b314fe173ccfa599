#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// Watches the crowd's parent and announces the new size whenever the crowd grows. A friend
// touched by several of the player's pieces joins again with each touch; listeners that care
// about a join (a sound, a log line) hear it once.
class CrowdCounter : public engine::Behaviour {
public:
    engine::EventChannel<int>* onCrowdGrew = nullptr;

    // Looks at the crowd now; called when something may have changed it.
    void Recount();
    int size() const { return _size; }

private:
    int _size = 0;
};
