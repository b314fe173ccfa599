#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "game/TrackBuilder/Track.h"

// Where a thing placed "so far along the track, so far to the side" stands: on the curve at
// that distance, shifted along the track's right-hand direction, facing along the track.
struct TrackPlacement {
    engine::Vec3 position;
    engine::Quat rotation;

    // `track` must have its arc-length table (EvaluateParameters with the table).
    static TrackPlacement At(const Brevane::TrackBuilder::Track& track, float distance,
                             float sideways);
};
