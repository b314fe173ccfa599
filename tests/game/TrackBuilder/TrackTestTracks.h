#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vec3.h"
#include "game/TrackBuilder/Track.h"

// Tracks the track tests share, built through the saved-track entry point so that every point
// is exactly where the test says.
namespace TrackTestTracks {

using Brevane::TrackBuilder::Track;
using engine::Vec3;

inline Track FromPoints(std::vector<Vec3> points) {
    const auto segments = (points.size() - 1) / 3;
    return Track::FromSaved(std::move(points), false, 0.0f, std::vector<bool>(segments, true));
}

// Straight segments along +z through the given anchor z values, control points at thirds so
// that the local parameter runs at constant speed.
inline Track StraightAlongZ(std::initializer_list<float> anchorsZ) {
    std::vector<Vec3> points;
    const float* previous = nullptr;
    for (const float& z : anchorsZ) {
        if (previous != nullptr) {
            const float step = (z - *previous) / 3.0f;
            points.emplace_back(0.0f, 0.0f, *previous + step);
            points.emplace_back(0.0f, 0.0f, *previous + step + step);
        }
        points.emplace_back(0.0f, 0.0f, z);
        previous = &z;
    }
    return FromPoints(std::move(points));
}

// Anchors joined by straight segments, control points at thirds.
inline Track Polyline(const std::vector<Vec3>& anchors) {
    std::vector<Vec3> points{anchors.front()};
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        const Vec3 step = (anchors[i] - anchors[i - 1]) * (1.0f / 3.0f);
        points.push_back(anchors[i - 1] + step);
        points.push_back(anchors[i - 1] + step + step);
        points.push_back(anchors[i]);
    }
    return FromPoints(std::move(points));
}

// A wavy runner track: anchors along +z with random sideways offsets and random handles.
inline Track Random(int segments, std::uint32_t seed) {
    engine::Random random(seed);
    std::vector<Vec3> points{Vec3()};
    for (int i = 0; i < segments; ++i) {
        const float z = points.back().z;
        points.emplace_back(random.Range(-3.0f, 3.0f), 0.0f, z + random.Range(1.0f, 5.0f));
        points.emplace_back(random.Range(-3.0f, 3.0f), 0.0f, z + random.Range(5.0f, 9.0f));
        points.emplace_back(random.Range(-4.0f, 4.0f), random.Range(-0.5f, 0.5f),
                            z + random.Range(9.0f, 12.0f));
    }
    return FromPoints(std::move(points));
}

inline std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace TrackTestTracks
