#include "game/UI/ButtonPressedDisplacement.h"

#include "engine/scene/Scenode.h"

namespace Brevane {

void ButtonPressedDisplacement::OnStart() {
    button = node().GetComponent<engine::Button>();
    const engine::Vec2 rest = textRect->anchoredPosition;
    pos = {rest.x, rest.y, 0.0f};
}

// A UI element's local position is its anchored position, in reference pixels. Always placed from
// the rest position, so repeated presses never drift.
void ButtonPressedDisplacement::Down() {
    if (!button->interactable) {
        return;
    }
    textRect->anchoredPosition = {pos.x + static_cast<float>(offsetX),
                                  pos.y - static_cast<float>(offsetY)};
}

void ButtonPressedDisplacement::Up() {
    if (!button->interactable) {
        return;
    }
    textRect->anchoredPosition = {pos.x, pos.y};
}

}  // namespace Brevane
