/*
 * Destroys the chosen node, or its own when none is set, at once or after a delay.
 */
#include "game/Utility/DestroyHelper.h"

#include "engine/scene/World.h"

engine::Scenode& DestroyHelper::Target() {
    if (!target) {
        target = &node();
    }
    return *target;
}

void DestroyHelper::Destroy() {
    world().Destroy(Target());
}

void DestroyHelper::DestroyDelayed(float delay) {
    // Resolved now, so changing target during the delay does not redirect the call.
    engine::Ref<engine::Scenode> doomed = &Target();
    engine::World& scene = world();
    Invoke(
        [doomed, &scene] {
            if (doomed) {
                scene.Destroy(*doomed);
            }
        },
        delay);
}
