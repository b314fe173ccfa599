/*
 * Answers where a label stands and what it shows, and keeps it listed for its world while it is
 * active.
 */
#include "engine/render/WorldLabel.h"

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Vec3 WorldLabel::anchor() const {
    return transform().position() + offset;
}

const std::string& WorldLabel::shownText() const {
    // Null when no source was set or its Text has been destroyed; the label then falls back to its
    // own words.
    const Text* words = source.Get();
    return words ? words->text : text;
}

Color WorldLabel::shownColor() const {
    const Text* words = source.Get();
    return words ? words->color : color;
}

void WorldLabel::CollectActive(const World& world, std::vector<WorldLabel*>& out) {
    ActiveRegistry<WorldLabel>::Collect(world, out);
}

void WorldLabel::OnEnable() {
    ActiveRegistry<WorldLabel>::Add(this);
}

void WorldLabel::OnDisable() {
    ActiveRegistry<WorldLabel>::Remove(this);
}

}  // namespace engine
