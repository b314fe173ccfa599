#pragma once

#include <string>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// A skeleton joint found by name, remembered so that attaching at run time needs no search.
struct JointNamePair {
    JointNamePair(std::string jointName, engine::Transform* jointTransform)
        : name(std::move(jointName)), joint(jointTransform) {}

    std::string name;
    engine::Transform* joint;
};
