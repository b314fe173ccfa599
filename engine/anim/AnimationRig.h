#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

namespace engine {

// The nodes one animator moves: its own node and the nodes below it that its clips name, each
// in a slot of the poses, with the local pose it had when the rig was built (its rest pose).
// Built once when the clips are bound; writing a pose touches only the parts a clip moved, so
// whatever else moves those nodes (a tween of the scale, say) keeps working.
class AnimationRig {
public:
    static constexpr int kMissing = -1;

    void Reset(Scenode& root);
    // The slot of the node at `path` below the root ("" for the root itself), added on first
    // use; kMissing when there is no such node.
    int SlotOf(std::string_view path);
    std::size_t size() const { return _slots.size(); }

    const AnimationPose& rest() const { return _rest; }
    // The rest rotation of a slot as Euler angles, for rotation tracks that leave an axis out.
    const Vec3& restEulerAngles(std::size_t slot) const { return _slots[slot].restEulerAngles; }

    void Write(const AnimationPose& pose) const;

private:
    struct Slot {
        std::string path;
        // A node destroyed under a living animator is skipped from then on.
        Ref<Scenode> node;
        Vec3 restEulerAngles;
    };

    Scenode* _root = nullptr;
    std::vector<Slot> _slots;
    AnimationPose _rest;
};

}  // namespace engine
