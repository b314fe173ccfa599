#pragma once

#include <functional>
#include <string>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class Scenode;

// A recipe for a Scenode tree. Instantiating it builds a fresh tree every time, so no copy
// ever shares state with an earlier one.
struct Template {
    std::string name;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    // Fills the freshly made root: adds components, sets fields, creates children.
    std::function<void(Scenode& root)> build;
};

}  // namespace engine
