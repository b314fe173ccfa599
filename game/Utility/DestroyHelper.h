#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// Destroys `target` (its own node when none is set) now or after a delay, for effects and
// leftovers that should clean themselves up.
class DestroyHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Scenode> target;

    // At the end of this frame.
    void Destroy();
    // `delay` seconds of game time from now; the call is dropped if this helper goes first.
    void DestroyDelayed(float delay);

private:
    engine::Scenode& Target();
};
