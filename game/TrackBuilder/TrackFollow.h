#pragma once

#include <memory>

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/TrackBuilder/FollowBehaviour.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace Brevane::TrackBuilder {

// Moves its object along a track by distance: a driver hands it a step every frame, and the
// follower turns the distance travelled into track time through the arc-length table and puts
// the object on the curve there. It binds to its track before its first frame, and again
// whenever InitTrack is called (a new level's track, say); assigning TrackInfo alone does not
// rebind.
class TrackFollow : public engine::Behaviour {
public:
    // Found in the scene when unset.
    engine::Ref<::Brevane::TrackBuilder::TrackInfo> TrackInfo;
    FollowBehaviour Behaviour = FollowBehaviour::Clamp;
    // Face the direction of motion on every Move.
    bool LookForward = false;
    // Jump onto the nearest point of the curve when binding.
    bool SnapToCurve = false;
    // Add the track object's world position to the curve point; otherwise the track's points
    // are taken as world coordinates.
    bool RelativeFollow = false;
    // Euler angles in degrees, turned about the object's own axes after every Move. With
    // LookForward this is a fixed offset from the direction of motion; without, it adds up.
    engine::Vec3 Rotation;
    // World-space offset from the curve.
    engine::Vec3 PositionOffset;
    // Samples per segment of the arc-length table built when binding.
    int EvaluationResolution = 1024;

    // A step in world units, positive forward. Does nothing while unbound.
    void Move(float distance);
    bool HasReachedEnd() const;
    float CurrentDist() const { return _dist; }
    // Binds to TrackInfo's track (looking TrackInfo up in the scene if unset) and starts from
    // the track's start. Stays unbound, silently, when there is no track to follow.
    void InitTrack();
    void SnapToTrack();
    // For the authoring tool or a composition, after fields were set: fills an empty TrackInfo
    // with the scene's.
    void OnEdited();

protected:
    void OnStart() override { InitTrack(); }

private:
    engine::Vec3 TrackOrigin() const;
    void ApplyEndRule();

    std::shared_ptr<Track> _track;
    float _dist = 0.0f;
    float _maxDist = 0.0f;
};

}  // namespace Brevane::TrackBuilder
