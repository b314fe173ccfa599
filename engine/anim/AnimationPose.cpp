/*
 * Copies and mixes whole poses in place, slot by slot, without resizing the target.
 */
#include "engine/anim/AnimationPose.h"

#include <algorithm>

namespace engine {

void AnimationPose::CopyFrom(const AnimationPose& other) {
    std::copy(other._nodes.begin(), other._nodes.end(), _nodes.begin());
}

// The loop runs over the slots of `out` and indexes both inputs unchecked. Each part is read from
// a slot before that part is overwritten, which is what lets `out` be one of the inputs.
void AnimationPose::Blend(const AnimationPose& from, const AnimationPose& to, float weight,
                          AnimationPose& out) {
    const float t = std::clamp(weight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < out._nodes.size(); ++i) {
        const NodePose& a = from._nodes[i];
        const NodePose& b = to._nodes[i];
        NodePose& blended = out._nodes[i];
        blended.position = Vec3::Lerp(a.position, b.position, t);
        blended.rotation = Quat::Slerp(a.rotation, b.rotation, t);
        blended.scale = Vec3::Lerp(a.scale, b.scale, t);
        blended.moved = static_cast<std::uint8_t>(a.moved | b.moved);
    }
}

}  // namespace engine
