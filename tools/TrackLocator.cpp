/*
 * Finds the curve time nearest to a world point, then turns it into a distance along the track and
 * a signed sideways offset from the centre line.
 */
#include "tools/TrackLocator.h"

#include <algorithm>

TrackLocator::Spot TrackLocator::Locate(const Brevane::TrackBuilder::Track& track,
                                        const engine::Vec3& origin, const engine::Vec3& world) {
    constexpr int kSearchResolution = 64;
    const engine::Vec3 local = world - origin;
    const float time = track.EvaluateNearestTimeOnCurve(local, kSearchResolution);
    const engine::Vec3 centre = track.EvaluateTime(time);
    const float last = static_cast<float>(track.SegmentCount()) - 1e-3f;
    const engine::Vec3 ahead = track.EvaluateTime(std::min(time + 1e-3f, last));
    engine::Vec3 forward = ahead - centre;
    if (forward.Magnitude() == 0.0f) {
        forward = centre - track.EvaluateTime(std::max(time - 1e-3f, 0.0f));
    }
    // `right` is perpendicular to up, so height above the road adds nothing to the offset; a point
    // on the left gives a negative one.
    const engine::Vec3 right = engine::Vec3::Cross(engine::Vec3::Up(), forward).Normalized();
    return {track.GetDistanceFromTime(time), engine::Vec3::Dot(local - centre, right)};
}
