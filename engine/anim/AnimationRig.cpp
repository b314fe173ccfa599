/*
 * Gives node paths stable slot numbers and carries poses back to the nodes. Reset has to come
 * first, since paths are looked up from its root; SlotOf then fills the slots and the rest pose
 * side by side, and Write walks the same slots.
 */
#include "engine/anim/AnimationRig.h"

#include <string>

#include "engine/scene/Transform.h"

namespace engine {

void AnimationRig::Reset(Scenode& root) {
    _root = &root;
    _slots.clear();
    _rest.Resize(0);
}

// Clips that name the same path share one slot, and its rest pose is taken only at the first
// request. The rest's `moved` flags stay 0, so a pose copied from it starts with no part marked
// for writing.
int AnimationRig::SlotOf(std::string_view path) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].path == path) {
            return static_cast<int>(i);
        }
    }
    Scenode* node = path.empty() ? _root : _root->Find(std::string(path));
    if (!node) {
        return kMissing;
    }
    Transform& transform = node->transform();
    _slots.push_back({std::string(path), node, transform.localEulerAngles()});
    _rest.Resize(_slots.size());
    AnimationPose::NodePose& rest = _rest[_slots.size() - 1];
    rest.position = transform.localPosition();
    rest.rotation = transform.localRotation();
    rest.scale = transform.localScale();
    return static_cast<int>(_slots.size() - 1);
}

void AnimationRig::Write(const AnimationPose& pose) const {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Scenode* node = _slots[i].node.Get();
        if (!node) {
            continue;
        }
        const AnimationPose::NodePose& sampled = pose[i];
        Transform& transform = node->transform();
        if (sampled.moved & AnimationPose::kPosition) {
            transform.setLocalPosition(sampled.position);
        }
        if (sampled.moved & AnimationPose::kRotation) {
            transform.setLocalRotation(sampled.rotation);
        }
        if (sampled.moved & AnimationPose::kScale) {
            transform.setLocalScale(sampled.scale);
        }
    }
}

}  // namespace engine
