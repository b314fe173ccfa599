#include "game/TrackBuilder/TrackFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Quat.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Brevane::TrackBuilder {

using engine::Quat;
using engine::Vec3;

namespace {
constexpr int kSnapResolution = 64;
constexpr int kFallbackResolution = 32;
}  // namespace

void TrackFollow::Move(float distance) {
    if (!_track) {
        return;
    }
    const Vec3 before = transform().position();
    _dist += distance;
    ApplyEndRule();
    const float t = _track->GetTimeFromDistance(_dist);
    Vec3 p = _track->EvaluateTime(t) + PositionOffset;
    if (RelativeFollow) {
        p += TrackOrigin();
    }
    transform().setPosition(p);
    if (LookForward) {
        Vec3 direction = transform().position() - before;
        if (direction.Magnitude() == 0.0f) {
            direction = Vec3::Forward();
        }
        transform().setRotation(Quat::LookRotation(direction, Vec3::Up()));
    }
    transform().setLocalRotation(transform().localRotation() * Quat::Euler(Rotation));
}

// Warp wraps by adding the length once to a negative distance, then taking the remainder; a
// track that measured no length has nothing to wrap around and keeps the follower at its start
// (the remainder by 0 would be NaN).
void TrackFollow::ApplyEndRule() {
    if (Behaviour == FollowBehaviour::Clamp) {
        _dist = std::clamp(_dist, 0.0f, _maxDist);
        return;
    }
    if (_maxDist == 0.0f) {
        _dist = 0.0f;
        return;
    }
    if (_dist < 0.0f) {
        _dist += _maxDist;
    }
    _dist = std::fmod(_dist, _maxDist);
}

bool TrackFollow::HasReachedEnd() const {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(_dist), std::fabs(_maxDist)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(_dist - _maxDist) < tolerance;
}

void TrackFollow::InitTrack() {
    OnEdited();
    if (!TrackInfo || !TrackInfo->Track) {
        return;
    }
    _track = TrackInfo->Track;
    _track->EvaluateParameters(EvaluationResolution, true);
    if (SnapToCurve) {
        SnapToTrack();
    }
    _dist = 0.0f;
    _maxDist = _track->MeasuredLength();
    if (_maxDist == 0.0f) {
        _track->EvaluateParameters(kFallbackResolution, true);
        _maxDist = _track->MeasuredLength();
    }
}

// The track object's position is added here whatever RelativeFollow says.
void TrackFollow::SnapToTrack() {
    if (!_track) {
        InitTrack();
        if (!_track) {
            return;
        }
    }
    const float t = _track->EvaluateNearestTimeOnCurve(transform().position(), kSnapResolution);
    _dist = _track->GetDistanceFromTime(t);
    transform().setPosition(_track->EvaluateTime(t) + PositionOffset + TrackOrigin());
}

void TrackFollow::OnEdited() {
    if (!TrackInfo) {
        TrackInfo = world().FindFirst<::Brevane::TrackBuilder::TrackInfo>();
    }
}

// The bound track's object; a follower whose TrackInfo has gone since binding keeps following
// the track as world coordinates.
Vec3 TrackFollow::TrackOrigin() const {
    return TrackInfo ? TrackInfo->transform().position() : Vec3();
}

}  // namespace Brevane::TrackBuilder
