#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// The local poses of the nodes one animator moves, one slot per node, with the parts that
// some clip moved. A buffer the owner sizes once and fills every frame, so playback needs no
// memory of its own.
class AnimationPose {
public:
    // Flags of NodePose::moved.
    static constexpr std::uint8_t kPosition = 1;
    static constexpr std::uint8_t kRotation = 2;
    static constexpr std::uint8_t kScale = 4;

    struct NodePose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
        std::uint8_t moved = 0;
    };

    void Resize(std::size_t slots) { _nodes.resize(slots); }
    std::size_t size() const { return _nodes.size(); }
    NodePose& operator[](std::size_t slot) { return _nodes[slot]; }
    const NodePose& operator[](std::size_t slot) const { return _nodes[slot]; }

    // Copies `other` slot by slot; both must have the same size.
    void CopyFrom(const AnimationPose& other);
    // `from` at weight 0, `to` at weight 1: positions and scales in a straight line, rotations
    // along the shorter arc; a part counts as moved when either side moved it. All three poses
    // must have the same size; `out` may be one of the others.
    static void Blend(const AnimationPose& from, const AnimationPose& to, float weight,
                      AnimationPose& out);

private:
    std::vector<NodePose> _nodes;
};

}  // namespace engine
