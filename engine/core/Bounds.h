#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Vec3.h"

namespace engine {

// Axis-aligned box kept as center and size, the form meshes and colliders report.
struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr Bounds() = default;
    constexpr Bounds(const Vec3& c, const Vec3& s) : center(c), size(s) {}

    Vec3 Extents() const { return size * 0.5f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }

    // The smallest box holding every point; an empty box at the origin when there are none.
    static Bounds Around(const std::vector<Vec3>& points) {
        Bounds box;
        if (points.empty()) {
            return box;
        }
        Vec3 mn = points.front(), mx = points.front();
        for (const Vec3& p : points) {
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        }
        box.SetMinMax(mn, mx);
        return box;
    }

    void SetMinMax(const Vec3& mn, const Vec3& mx) {
        center = (mn + mx) * 0.5f;
        size = mx - mn;
    }
    void Encapsulate(const Vec3& p) {
        Vec3 mn = Min(), mx = Max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    bool Contains(const Vec3& p) const {
        Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z &&
               p.z <= mx.z;
    }
};

}  // namespace engine
