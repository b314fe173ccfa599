#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

// The editor's own guides over the level's: the selection, and a box on every friend and enemy,
// red where the loader refuses the piece. The editor rewrites the list whenever it changes.
class EditorMarks : public engine::Behaviour {
public:
    struct Mark {
        engine::Vec3 at;
        float size = 1.0f;
        engine::Color color;
        bool solid = false;
    };

    std::vector<Mark> marks;

protected:
    void OnDrawGuides(engine::DebugDraw& draw) override;
};
