#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"
#include "game/LevelFiles/PropNames.h"

// The props a level file may place around its track, by name: each a template of coloured
// meshes with no collider and no behaviour, so that a prop never stops a piece or reaches a
// sensor. The meshes and materials are made once, here, and shared by every copy; all props
// share one material per colour, so that merged copies draw each colour at once.
class PropCatalogue {
public:
    PropCatalogue();
    PropCatalogue(const PropCatalogue&) = delete;
    PropCatalogue& operator=(const PropCatalogue&) = delete;

    // The prop of that name (the template carries the name too), or null.
    const engine::Template* Find(const std::string& name) const;

private:
    std::array<engine::Template, PropNames::kAll.size()> _props;
};
