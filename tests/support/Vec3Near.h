#pragma once

#include <gtest/gtest.h>

#include "engine/core/Vec3.h"

// Each axis within `tolerance`, so a failure names the axis that is off.
inline void ExpectVec3Near(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
