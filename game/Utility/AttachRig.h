#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "game/Utility/JointNamePair.h"

// Moves the bones of a prop onto the bones of the same name in a character's skeleton before
// the first frame, each renamed "<prop>_<bone>" and placed at its joint. Bones that carry a
// mesh, and those with no joint of their name, stay where they are.
class AttachRig : public engine::Behaviour {
public:
    engine::Ref<engine::Scenode> _parentJoint;
    engine::Ref<engine::Scenode> _prop;
    std::vector<engine::Transform*> propJoints;
    std::vector<JointNamePair> jointDictionary;

    // The authoring step: finds every bone's joint once so that play needs no search.
    void Cache();

protected:
    void OnStart() override;

private:
    engine::Transform* GetMainJoint(const std::string& name) const;
    // Every transform of the prop's hierarchy, the prop and inactive ones included, in order.
    std::vector<engine::Transform*> PropHierarchy() const;
    static bool IsBone(const engine::Transform& t);
};
