/*
 * Destroys its own node at creation outside development builds.
 */
#include "game/Utility/DestroyOnReleaseBuild.h"

#include "engine/scene/World.h"

void DestroyOnReleaseBuild::OnCreate() {
    if (!world().isDevelopmentBuild()) {
        world().Destroy(node());
    }
}
