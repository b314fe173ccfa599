/*
 * Pairs the prop's bones with skeleton joints by name and hangs each bone under its joint. Cache
 * stores the pairs ahead of time, and OnStart uses them or, when there are none, searches the
 * skeleton itself. Both work on a list gathered beforehand, so reparenting cannot disturb the
 * walk.
 */
#include "game/Utility/AttachRig.h"

#include "engine/render/MeshRenderer.h"
#include "game/Utility/TransformExtension.h"

namespace {
void CollectHierarchy(engine::Scenode& node, std::vector<engine::Transform*>& out) {
    // A node goes in before its children, so the prop itself is first in the list.
    out.push_back(&node.transform());
    for (engine::Scenode* child : node.children()) {
        CollectHierarchy(*child, out);
    }
}
}  // namespace

std::vector<engine::Transform*> AttachRig::PropHierarchy() const {
    std::vector<engine::Transform*> all;
    CollectHierarchy(*_prop, all);
    return all;
}

bool AttachRig::IsBone(const engine::Transform& t) {
    return t.node().GetComponent<engine::MeshRenderer>() == nullptr;
}

void AttachRig::Cache() {
    if (!_parentJoint || !_prop) {
        return;
    }
    // Keeps the whole hierarchy, mesh carriers included; only the pairs are filtered.
    propJoints = PropHierarchy();
    std::vector<JointNamePair> pairs;
    for (engine::Transform* bone : propJoints) {
        if (!IsBone(*bone)) {
            continue;
        }
        const std::string& name = bone->node().name();
        if (engine::Transform* joint =
                Brevane::TransformExtension::FindDeep(_parentJoint->transform(), name)) {
            pairs.emplace_back(name, joint);
        }
    }
    jointDictionary = std::move(pairs);
}

engine::Transform* AttachRig::GetMainJoint(const std::string& name) const {
    for (const JointNamePair& pair : jointDictionary) {
        if (pair.name == name) {
            return pair.joint;
        }
    }
    return nullptr;
}

void AttachRig::OnStart() {
    if (!_parentJoint || !_prop) {
        return;
    }
    // A copy, because the prop is itself in the list and may be renamed in the loop, while later
    // bones still need its first name as their prefix.
    const std::string propName = _prop->name();
    for (engine::Transform* bone : PropHierarchy()) {
        if (!IsBone(*bone)) {
            continue;
        }
        engine::Scenode& boneNode = bone->node();
        const std::string name = boneNode.name();
        // Once any pair is cached the cache is the only source: a bone added after Cache has no
        // pair and stays where it is.
        engine::Transform* joint = jointDictionary.empty() ? Brevane::TransformExtension::FindDeep(
                                                                 _parentJoint->transform(), name)
                                                           : GetMainJoint(name);
        if (!joint) {
            continue;
        }
        boneNode.setName(propName + "_" + name);
        boneNode.SetParent(&joint->node(), false);
        // Zeroed after the new parent is set, so that both values are measured from the joint. The
        // scale is not reset.
        bone->setLocalPosition(engine::Vec3::Zero());
        bone->setLocalRotation(engine::Quat::Identity());
    }
}
