#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/ValueRef.h"

// After every frame's updates, turns to look at the node `target` holds (nothing while it
// holds none), then by `postRotation` (Euler degrees).
class LookAtTargetScenode : public engine::Behaviour {
public:
    engine::ValueRef<engine::Ref<engine::Scenode>> target;
    engine::Vec3 worldUp = engine::Vec3::Up();
    engine::Vec3 postRotation;

protected:
    void OnAfterUpdate() override;
};
