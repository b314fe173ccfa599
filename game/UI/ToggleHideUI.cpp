/*
 * Applies one flag to every node in the list: other nodes are switched on or off with their whole
 * subtree, while its own node is only recoloured. SetState applies the flag even when it is
 * unchanged, which brings nodes altered elsewhere back in line.
 */
#include "game/UI/ToggleHideUI.h"

#include "engine/core/Color.h"
#include "engine/render/Text.h"
#include "engine/ui/Image.h"

void ToggleHideUI::Toggle() {
    SetState(!state);
}

void ToggleHideUI::SetState(bool value) {
    state = value;
    ApplyState();
}

void ToggleHideUI::ApplyState() {
    for (const auto& entry : images) {
        // Compares node addresses, so each entry has to refer to a live node.
        if (&*entry == &node()) {
            FadeOwnNode();
        } else {
            SetActiveWithDescendants(*entry, state);
        }
    }
}

void ToggleHideUI::FadeOwnNode() {
    const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    if (auto* image = node().GetComponent<engine::Image>()) {
        // Showing sets plain opaque white, not the colour the image had before.
        image->SetColor(state ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : clear);
    }
    if (auto* text = node().GetComponentInChildren<engine::Text>()) {
        text->SetColor(state ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : clear);
    }
}

// Every descendant's own flag follows, so objects hidden before come back with the rest.
void ToggleHideUI::SetActiveWithDescendants(engine::Scenode& target, bool active) {
    target.SetActive(active);
    for (engine::Scenode* child : target.children()) {
        SetActiveWithDescendants(*child, active);
    }
}
