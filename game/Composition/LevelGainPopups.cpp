/*
 * Turns a rise in the reported level into one short-lived text node, which a tween and a delayed
 * destroy then run without further calls.
 */
#include "game/Composition/LevelGainPopups.h"

#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Utility/DestroyHelper.h"
#include "game/Utility/UIScreenFromWorldTarget.h"

// One popup per rise, however large: 3 to 6 still shows a single "+1".
void LevelGainPopups::OnLevelChanged(int level) {
    // A level load starts again from the base level: only rises are celebrated.
    const bool gained = _lastLevel > 0 && level > _lastLevel;
    // Stored on a drop too, so after 7 falls to 1, a 2 counts as a gain.
    _lastLevel = level;
    engine::Scenode* anchor = gained ? ShownAnchor() : nullptr;
    if (anchor) {
        Spawn(*anchor);
    }
}

engine::Scenode* LevelGainPopups::ShownAnchor() const {
    // The first active anchor in list order wins; empty refs are skipped.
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
    text.fontSize = 60.0f;
    auto& follow = popup.AddComponent<UIScreenFromWorldTarget>();
    follow.SetTargetScenode(anchor);
    follow.worldOffset = overNumber;
    // Refs let the tween's callback test that both components still exist before touching them.
    engine::Ref<UIScreenFromWorldTarget> rising = &follow;
    engine::Ref<engine::Text> fading = &text;
    engine::TweenSystem::In(scene).FloatTo(0.0f, 1.0f, kSeconds, [rising, fading](float t) {
        if (rising && fading) {
            rising->screenOffset.y = kRise * t;
            // Squaring holds the text bright early: at t = 0.5 it has risen 75 with alpha 0.75.
            fading->color.a = 1.0f - t * t;
        }
    });
    popup.AddComponent<DestroyHelper>().DestroyDelayed(kSeconds);
    ++_shown;
}
