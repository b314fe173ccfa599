/*
 * At start, collects the images to treat and swaps each one's material for a copy with another
 * depth test. The map from source to copy is what lets images share copies.
 */
#include "game/Utility/WorldSpaceOverlayUI.h"

#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "engine/scene/Scenode.h"

void WorldSpaceOverlayUI::OnStart() {
    // A list filled in beforehand is taken as it is; only an empty one is filled from the node's
    // children.
    if (uiElementsToApplyTo.empty()) {
        std::vector<engine::Image*> found;
        node().GetComponentsInChildren(found, true);
        for (engine::Image* image : found) {
            uiElementsToApplyTo.emplace_back(image);
        }
    }
    ApplyOverlayMode();
}

const std::shared_ptr<engine::Material>& WorldSpaceOverlayUI::OverlayCopyOf(
    const std::shared_ptr<engine::Material>& source) {
    // Indexing adds an empty entry for a new source, which the check below then fills.
    std::shared_ptr<engine::Material>& copy = materialMappings[source];
    if (!copy) {
        copy = std::make_shared<engine::Material>(*source);
    }
    return copy;
}

void WorldSpaceOverlayUI::ApplyOverlayMode() {
    for (const engine::Ref<engine::Image>& element : uiElementsToApplyTo) {
        engine::Image* image = element.Get();
        // Images whose node also carries a Text keep their material.
        if (!image || image->node().GetComponent<engine::Text>()) {
            continue;
        }
        if (!image->material) {
            engine::Log::Error("WorldSpaceOverlayUI: skipping target without material " +
                               image->node().name() + ".Image");
            continue;
        }
        const std::shared_ptr<engine::Material>& copy = OverlayCopyOf(image->material);
        copy->SetInt(kDepthTestProperty, desiredUIComparison);
        image->material = copy;
    }
}
