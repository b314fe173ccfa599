/*
 * Enabled lights enter a shared registry and leave it when disabled; Main takes the first one
 * found, its predicate accepting every light.
 */
#include "engine/render/Light.h"

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Main(const World& world) {
    return ActiveRegistry<Light>::FindFirst(world, [](const Light&) { return true; });
}

void Light::OnEnable() {
    ActiveRegistry<Light>::Add(this);
}

void Light::OnDisable() {
    ActiveRegistry<Light>::Remove(this);
}

}  // namespace engine
