#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/ValueRef.h"

// A range marker for the authoring tool. Outside it (always, in the game) it switches itself
// off at creation and does nothing more; the engine has no removal of single components.
class RangeGizmo : public engine::Behaviour {
public:
    engine::ValueRef<float> range;
    engine::Color gizmoColor;

protected:
    void OnCreate() override;
};
