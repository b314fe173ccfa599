#pragma once

#include <string>

#include "engine/render/Text.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/SharedConst.h"
#include "engine/shared/SharedVar.h"

// Writes "<word> <number>" into the level label when asked, and blanks it at the level's end
// when configured to.
class UpdateLabelBehaviour : public engine::Behaviour {
public:
    std::string prependLabel = "level";
    engine::Ref<engine::Text> label;
    engine::SharedConst<bool>* isToHideAtLevelEnd = nullptr;
    engine::SharedVar<int>* levelPlaying = nullptr;

    void ShowLabel();
    void HideLabel();
};
