#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// A rising, fading "+1" just over the player's number each time its level goes up: a text
// element held there by UIScreenFromWorldTarget, raised through its screen offset and cleaned
// up by DestroyHelper when its time is over. Lives on the interface layer the popups go in.
class LevelGainPopups : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kRise = 150.0f;  // canvas units
    static constexpr engine::Color kColor{1.0f, 0.86f, 0.25f, 1.0f};

    // Where the number stands over each of the piece's looks; a popup starts over the one
    // shown, so it sits by the number whatever size the piece has grown to.
    std::vector<engine::Ref<engine::Scenode>> numberAnchors;
    // From an anchor to just above its number (which stands 0.4 over it, 0.3 tall).
    engine::Vec3 overNumber{0.0f, 0.65f, 0.0f};

    // The level's handler: a higher level than the last one seen makes a popup.
    void OnLevelChanged(int level);

    int shown() const { return _shown; }

private:
    void Spawn(engine::Scenode& anchor);
    engine::Scenode* ShownAnchor() const;

    int _lastLevel = 0;
    int _shown = 0;
};
