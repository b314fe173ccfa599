/*
 * Compares each reported level with the last one and, on a rise, builds a short-lived text node
 * over the visible number. One tween drives both the climb and the fade, while a separate helper
 * destroys the node after the same duration.
 */
#include "game/Presentation/LevelGainPopups.h"

#include <algorithm>

#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Utility/DestroyHelper.h"
#include "game/Utility/UIScreenFromWorldTarget.h"

void LevelGainPopups::OnLevelChanged(int level) {
    // A level load starts again from the base level: only rises are celebrated.
    const bool gained = _lastLevel > 0 && level > _lastLevel;
    // Stored on drops too, so after 5, 1, 2 the step to 2 counts as a rise.
    _lastLevel = level;
    engine::Scenode* anchor = gained ? ShownAnchor() : nullptr;
    if (anchor) {
        Spawn(*anchor);
    }
}

// The first live, active anchor wins; with none shown, the gain passes without a popup.
engine::Scenode* LevelGainPopups::ShownAnchor() const {
    for (const engine::Ref<engine::Scenode>& anchor : numberAnchors) {
        if (anchor && anchor->activeInHierarchy()) {
            return anchor.Get();
        }
    }
    return nullptr;
}

void LevelGainPopups::Spawn(engine::Scenode& anchor) {
    engine::World& scene = world();
    engine::Scenode& popup = scene.CreateNode("LevelGain", &node());
    auto& rect = popup.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {200.0f, 90.0f};
    auto& text = popup.AddComponent<engine::Text>();
    text.SetText("+1");
    text.SetColor(kColor);
    text.fontSize = kFontSize;
    text.outlineWidth = kOutlineWidth;
    text.outlineColor = kOutline;
    auto& follow = popup.AddComponent<UIScreenFromWorldTarget>();
    follow.SetTargetScenode(anchor);
    follow.worldOffset = overNumber;
    // The tween runs in the World's system, not on the popup, so it holds Refs and checks them in
    // case the node goes first.
    engine::Ref<UIScreenFromWorldTarget> rising = &follow;
    engine::Ref<engine::Text> fading = &text;
    // Linear time: the rise eases out by itself, the fade waits for its share of the life.
    engine::TweenSystem::In(scene)
        .FloatTo(0.0f, 1.0f, kSeconds,
                 [rising, fading](float t) {
                     if (rising && fading) {
                         // Fast at first, then slowing: halfway through, the offset is already 30
                         // of the 40 units.
                         rising->screenOffset.y = kRise * (1.0f - (1.0f - t) * (1.0f - t));
                         const float fade =
                             std::max(0.0f, (t - kOpaqueShare) / (1.0f - kOpaqueShare));
                         // Zero fade up to t = 0.6; at t = 0.8 fade is 0.5 and alpha 0.75.
                         fading->color.a = 1.0f - fade * fade;
                     }
                 })
        .SetEase(engine::Ease::Linear);
    popup.AddComponent<DestroyHelper>().DestroyDelayed(kSeconds);
    ++_shown;
}
