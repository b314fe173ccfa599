#pragma once

#include <string>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

// One object that a level generator puts into a level: what it is, under which named parent
// it goes and its pose there. Everything starts empty (a zero scale included) and is filled in
// by whoever describes the level.
struct LevelBuilderData {
    // Names the object to place; the generator decides how a path resolves.
    std::string objectPath;
    // Matches the `parentName` of one of the generator settings' parents.
    std::string parentName;
    engine::Vec3 position;
    engine::Vec3 scale;
    // The identity: a quaternion of zeros would be no rotation at all.
    engine::Quat rotation;
};
