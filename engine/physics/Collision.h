#pragma once

#include "engine/core/Vec3.h"

namespace engine {

class Collider;
class RigidBody;

// What a behaviour learns when one of its node's colliders starts touching another, seen from
// its own side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidBody = nullptr;  // the body the other collider moves with; null when static
    Vec3 point;                      // where the shapes touch, in world space
    Vec3 normal;                     // unit normal from the other collider toward this one
    Vec3 relativeVelocity;           // this side's velocity minus the other's, as the step began
};

}  // namespace engine
