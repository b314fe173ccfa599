#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationRig.h"

namespace engine {

// One clip bound to the nodes of one rig: which slot each track moves, and where on each curve
// the last sample was (so that steady playback steps from key to key without searching). The
// clip itself is shared and never changed.
class ClipSampler {
public:
    explicit ClipSampler(std::shared_ptr<const AnimationClip> clip) : _clip(std::move(clip)) {}

    const AnimationClip& clip() const { return *_clip; }

    // Finds the nodes the tracks name; a track whose node is missing is left out and reported
    // by its path in `missing`.
    void Bind(AnimationRig& rig, std::vector<std::string>& missing);
    // The rig's rest pose with the clip's tracks at `elapsed` seconds of play laid over it.
    void Sample(float elapsed, const AnimationRig& rig, AnimationPose& out);

private:
    using Axes = std::array<AnimationCurve, 3>;
    Vec3 SampleAxes(const Axes& axes, float time, const Vec3& rest, std::size_t firstCursor);

    std::shared_ptr<const AnimationClip> _clip;
    std::vector<int> _slots;  // one per track
    // Three per part and three parts per track, in track order.
    std::vector<std::size_t> _cursors;
};

}  // namespace engine
