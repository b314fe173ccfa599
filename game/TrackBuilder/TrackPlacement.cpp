#include "game/TrackBuilder/TrackPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

engine::Vec3 PointAt(const Brevane::TrackBuilder::Track& track, float distance) {
    float time = track.GetTimeFromDistance(distance);
    // The last anchor has no segment after it; stay just inside the last one.
    float last = std::nextafter(static_cast<float>(track.SegmentCount()), 0.0f);
    return track.EvaluateTime(std::clamp(time, 0.0f, last));
}

}  // namespace

TrackPlacement TrackPlacement::At(const Brevane::TrackBuilder::Track& track, float distance,
                                  float sideways) {
    // A short chord gives the direction without depending on how the curve is parameterised.
    constexpr float kChord = 0.5f;
    const float length = track.MeasuredLength();
    float ahead = std::min(distance + kChord, length);
    float behind = std::max(ahead - kChord, 0.0f);
    engine::Vec3 forward = (PointAt(track, ahead) - PointAt(track, behind)).Normalized();
    if (forward == engine::Vec3::Zero()) {
        forward = engine::Vec3::Forward();
    }
    engine::Vec3 right = engine::Vec3::Cross(engine::Vec3::Up(), forward).Normalized();
    return {PointAt(track, distance) + right * sideways, engine::Quat::LookRotation(forward)};
}
