#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Scenode.h"

namespace engine {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    float byWidth = static_cast<float>(screenWidth) / kReferenceWidth;
    if (scaleMode == ScaleMode::MatchWidth) {
        return byWidth;
    }
    return std::min(byWidth, static_cast<float>(screenHeight) / kReferenceHeight);
}

ScreenRect Canvas::ScreenFor(int screenWidth, int screenHeight) {
    return {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

void Canvas::CollectActiveRoots(const World& world, std::vector<Canvas*>& out) {
    ActiveRegistry<Canvas>::Collect(world, out);
    // A canvas inside another is drawn as part of the outer one.
    std::erase_if(out, [](const Canvas* canvas) {
        const Scenode* parent = canvas->node().parent();
        return parent && parent->GetComponentInParent<Canvas>() != nullptr;
    });
}

void Canvas::OnEnable() {
    ActiveRegistry<Canvas>::Add(this);
}

void Canvas::OnDisable() {
    ActiveRegistry<Canvas>::Remove(this);
}

}  // namespace engine
