#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

// An editor guide: a solid box of `size` centred on its node, in the node's axes and scale.
class SimpleGizmo : public engine::Behaviour {
public:
    engine::Color color;
    engine::Vec3 size = engine::Vec3::One();

protected:
    void OnDrawGuides(engine::DebugDraw& draw) override;
};
