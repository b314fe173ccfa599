#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// A named parent of the base level: generated objects go under the level's copy of it, and its
// children from before the generation are kept apart from the generated ones.
struct ParentsData {
    std::string parentName;
    // The parent in the level being built.
    engine::Ref<engine::Scenode> parentObject;
    // The same parent in a copy of the base level.
    engine::Ref<engine::Scenode> parentBase;
    // The parent's children before generation.
    std::vector<engine::Ref<engine::Scenode>> originalChild;
};
