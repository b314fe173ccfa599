/*
 * Samples one clip into a pose, using slots and curve cursors prepared by Bind. Bind has to run
 * before Sample and again whenever the rig is reset, since the slots are indices into that rig.
 * Sampling starts from the rest pose and overwrites only the parts a track moves, marking each for
 * the rig to write.
 */
#include "engine/anim/ClipSampler.h"

#include <utility>

namespace engine {

namespace {
using Part = AnimationClip::Part;
constexpr std::size_t kCursorsPerTrack = 3 * AnimationClip::kPartCount;

// Cursors lie by track, then part, then axis: in track 0, the part with value 1 owns cursors 3 to
// 5.
std::size_t FirstCursor(std::size_t track, Part part) {
    return track * kCursorsPerTrack + static_cast<std::size_t>(part) * 3;
}
}  // namespace

void ClipSampler::Bind(AnimationRig& rig, std::vector<std::string>& missing) {
    _slots.clear();
    for (const AnimationClip::Track& track : _clip->tracks()) {
        // Missing nodes get an entry too, so `_slots` stays parallel to the clip's tracks.
        _slots.push_back(rig.SlotOf(track.path));
        if (_slots.back() == AnimationRig::kMissing) {
            missing.push_back(track.path);
        }
    }
    _cursors.assign(_clip->tracks().size() * kCursorsPerTrack, 0);
}

void ClipSampler::Sample(float elapsed, const AnimationRig& rig, AnimationPose& out) {
    // Besides filling in unmoved parts, this clears the `moved` flags of the previous sample.
    out.CopyFrom(rig.rest());
    const float time = _clip->LocalTime(elapsed);
    const std::vector<AnimationClip::Track>& tracks = _clip->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (_slots[i] == AnimationRig::kMissing) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(_slots[i]);
        const AnimationClip::Track& track = tracks[i];
        AnimationPose::NodePose& pose = out[slot];
        const AnimationPose::NodePose& rest = rig.rest()[slot];
        if (track.Moves(Part::Position)) {
            pose.position = SampleAxes(track[Part::Position], time, rest.position,
                                       FirstCursor(i, Part::Position));
            pose.moved |= AnimationPose::kPosition;
        }
        if (track.Moves(Part::Rotation)) {
            // Rotation curves hold Euler angles, so an axis without keys is filled from the rest
            // angles before the quaternion is built.
            pose.rotation =
                Quat::Euler(SampleAxes(track[Part::Rotation], time, rig.restEulerAngles(slot),
                                       FirstCursor(i, Part::Rotation)));
            pose.moved |= AnimationPose::kRotation;
        }
        if (track.Moves(Part::Scale)) {
            pose.scale =
                SampleAxes(track[Part::Scale], time, rest.scale, FirstCursor(i, Part::Scale));
            pose.moved |= AnimationPose::kScale;
        }
    }
}

Vec3 ClipSampler::SampleAxes(const Axes& axes, float time, const Vec3& rest,
                             std::size_t firstCursor) {
    const auto axis = [&](std::size_t index, float restValue) {
        const AnimationCurve& curve = axes[index];
        // A curve without keys would evaluate to 0, so the rest value stands in. Each curve has
        // its own cursor because the curves may have different keys.
        return curve.keys().empty() ? restValue
                                    : curve.Evaluate(time, _cursors[firstCursor + index]);
    };
    return {axis(0, rest.x), axis(1, rest.y), axis(2, rest.z)};
}

}  // namespace engine
