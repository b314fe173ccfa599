/*
 * Turns the frame's touches into press, release and click calls for one button. OnUpdate follows
 * the finger that holds the button, or looks for a new one going down on it when none does. Press
 * and Release update the state and the picture first and invoke the callbacks last. _pressedFinger
 * is the whole press state, and _swappedSprite tells whether _restSprite holds a picture to give
 * back.
 */
#include "engine/ui/Button.h"

#include "engine/input/Touch.h"
#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool IsLift(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
}  // namespace

void Button::OnUpdate() {
    const auto& touches = world().input().touches();
    if (isPressed()) {
        for (const Touch& touch : touches) {
            if (touch.fingerId != _pressedFinger) {
                continue;
            }
            if (IsLift(touch.phase)) {
                Release(touch.phase == TouchPhase::Ended && interactable && Hits(touch.position));
            }
            return;
        }
        // Reached only when no touch carries the held finger's id. Without this the button would
        // stay pressed and never look at new touches again.
        Release(false);
        return;
    }
    if (!interactable) {
        return;
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began && Hits(touch.position)) {
            Press(touch.fingerId);
            return;
        }
    }
}

bool Button::AnyAt(const World& world, Vec2 position) {
    return ActiveRegistry<Button>::FindFirst(world, [position](const Button& button) {
               return button.interactable && button.Hits(position);
           }) != nullptr;
}

void Button::OnEnable() {
    ActiveRegistry<Button>::Add(this);
}

void Button::OnDisable() {
    ActiveRegistry<Button>::Remove(this);
    RestoreSprite();
    _pressedFinger = kNoFinger;
}

bool Button::Hits(Vec2 position) const {
    const auto* rect = node().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const Input& input = world().input();
    return rect->ScreenRectOn(input.screenWidth(), input.screenHeight()).Contains(position);
}

void Button::Press(int fingerId) {
    _pressedFinger = fingerId;
    ShowPressedSprite();
    onPointerDown.Invoke();
}

void Button::Release(bool click) {
    // The finger is forgotten before any callback runs, so a handler that asks isPressed() gets
    // false. onPointerUp comes before onClick.
    _pressedFinger = kNoFinger;
    RestoreSprite();
    onPointerUp.Invoke();
    if (click) {
        onClick.Invoke();
    }
}

void Button::ShowPressedSprite() {
    if (transition != Transition::SpriteSwap || spriteState.pressedSprite.empty()) {
        return;
    }
    Image* image = targetGraphic ? &*targetGraphic : node().GetComponent<Image>();
    if (image == nullptr) {
        return;
    }
    // The picture must be saved before it is overwritten. A separate flag marks the swap because
    // the saved sprite may itself be empty and so cannot show that one took place.
    _restSprite = image->sprite;
    image->sprite = spriteState.pressedSprite;
    _swappedSprite = true;
}

// Puts back the picture the image had before the press, unless something else replaced the
// pressed picture meanwhile (a toggle showing its new state).
void Button::RestoreSprite() {
    if (!_swappedSprite) {
        return;
    }
    _swappedSprite = false;
    Image* image = targetGraphic ? &*targetGraphic : node().GetComponent<Image>();
    if (image != nullptr && image->sprite == spriteState.pressedSprite) {
        image->sprite = _restSprite;
    }
    _restSprite = Sprite();
}

}  // namespace engine
