#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// A "+1" just over the player's number each time its level goes up, large, gold on a dark rim
// so it reads over road, grass and sky: it rises a little over the piece, stays opaque for most
// of its life and fades at the end. A text element held there by UIScreenFromWorldTarget, raised
// through its screen offset and cleaned up by DestroyHelper when its time is over. Lives on the
// interface layer the popups go in.
class LevelGainPopups : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.9f;
    // Far enough to read as rising, near enough to stay by the piece as it runs.
    static constexpr float kRise = 40.0f;  // canvas units
    static constexpr float kFontSize = 110.0f;
    static constexpr float kOutlineWidth = 6.0f;
    // The share of its life it stays fully opaque before it fades.
    static constexpr float kOpaqueShare = 0.6f;
    static constexpr engine::Color kColor{1.0f, 0.86f, 0.25f, 1.0f};
    static constexpr engine::Color kOutline{0.35f, 0.18f, 0.0f, 1.0f};

    // Where the number stands over each of the piece's looks; a popup starts over the one
    // shown, so it sits by the number whatever size the piece has grown to.
    std::vector<engine::Ref<engine::Scenode>> numberAnchors;
    // From an anchor to just above its number (which stands 0.4 over it, 0.45 tall).
    engine::Vec3 overNumber{0.0f, 0.9f, 0.0f};

    // The level's handler: a higher level than the last one seen makes a popup.
    void OnLevelChanged(int level);

    int shown() const { return _shown; }

private:
    void Spawn(engine::Scenode& anchor);
    engine::Scenode* ShownAnchor() const;

    int _lastLevel = 0;
    int _shown = 0;
};
