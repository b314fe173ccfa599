#pragma once

#include "engine/core/Vec3.h"
#include "game/TrackBuilder/Track.h"

// Where a point of the world stands in a track's own measure: how far along the road and how
// far to the right of its centre line. On a winding road only this says what is ahead.
struct TrackLocator {
    struct Spot {
        float distance = 0.0f;  // along the track
        float offset = 0.0f;    // to the right of its centre line
    };

    // `track` has its arc-length table and starts at `origin` in the world.
    static Spot Locate(const Brevane::TrackBuilder::Track& track, const engine::Vec3& origin,
                       const engine::Vec3& world);
};
