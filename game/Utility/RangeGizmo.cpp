/*
 * Disables the behaviour at creation unless the world is an authoring tool.
 */
#include "game/Utility/RangeGizmo.h"

#include "engine/scene/World.h"

void RangeGizmo::OnCreate() {
    if (!world().isAuthoringTool()) {
        setEnabled(false);
    }
}
