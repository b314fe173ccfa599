/*
 * Sets up the button's pressed picture once and draws the current value of the shared boolean.
 * Toggle only writes the variable and leaves the redraw to UpdateSprite.
 */
#include "game/UI/ToggleButtonBehaviour.h"

#include "engine/scene/Scenode.h"

void ToggleButtonBehaviour::OnStart() {
    // Has to come first: the two updates return without effect while button or image is unset.
    CacheComponenents();
    UpdateButton();
    UpdateSprite();
}

void ToggleButtonBehaviour::CacheComponenents() {
    // A reference set beforehand is kept, so the picture may sit on another node.
    if (!image) {
        image = node().GetComponent<engine::Image>();
    }
    if (!button) {
        button = node().GetComponent<engine::Button>();
    }
}

void ToggleButtonBehaviour::UpdateButton() {
    if (!button || pressedSprite.empty()) {
        return;
    }
    button->transition = engine::Button::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressedSprite;
}

void ToggleButtonBehaviour::UpdateSprite() {
    if (!toggleVariable || !image) {
        return;
    }
    image->SetSprite(toggleVariable->Value() ? onSprite : offSprite);
    // Reached only with an image present, so a label without one is not updated.
    if (stateLabel) {
        stateLabel->SetText(toggleVariable->Value() ? onText : offText);
    }
}

void ToggleButtonBehaviour::Toggle() {
    if (!toggleVariable) {
        return;
    }
    toggleVariable->SetValue(!toggleVariable->Value());
}
