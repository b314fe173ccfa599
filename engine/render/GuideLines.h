#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

// Where a behaviour's editor guides go: coloured lines in world space.
class GuideLines {
public:
    virtual ~GuideLines() = default;
    virtual void Line(const Vec3& from, const Vec3& to, const Color& color) = 0;
};

}  // namespace engine
