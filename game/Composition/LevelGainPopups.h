#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// A rising, fading "+1" over the player's piece each time its level goes up: a text element
// held over the piece by UIScreenFromWorldTarget, raised through its screen offset and cleaned
// up by DestroyHelper when its time is over. Lives on the interface layer the popups go in.
class LevelGainPopups : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kRise = 150.0f;  // canvas units
    static constexpr engine::Color kColor{1.0f, 0.86f, 0.25f, 1.0f};

    engine::Ref<engine::Scenode> piece;
    engine::Vec3 overHead{0.0f, 2.6f, 0.0f};

    // The level's handler: a higher level than the last one seen makes a popup.
    void OnLevelChanged(int level);

    int shown() const { return _shown; }

private:
    void Spawn();

    int _lastLevel = 0;
    int _shown = 0;
};
