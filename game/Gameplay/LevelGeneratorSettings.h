#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/shared/SharedAsset.h"
#include "game/Gameplay/ParentsData.h"

// What a level generator starts from: the base level every generated level is a copy of, and
// its named parents.
class LevelGeneratorSettings : public engine::SharedAsset {
public:
    using engine::SharedAsset::SharedAsset;

    std::optional<engine::Template> baseLevel;
    std::vector<ParentsData> parentsData;
};
