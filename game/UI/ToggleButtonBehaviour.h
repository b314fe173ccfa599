#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A switch button: flips a shared boolean and shows an on or off picture for it, and, when it
// has a state label, the words for on or off, since two pictures alone are easily confused.
// Both follow the variable through UpdateSprite, bound to the variable's change.
class ToggleButtonBehaviour : public engine::Behaviour {
public:
    engine::Sprite onSprite;
    engine::Sprite offSprite;
    engine::Sprite pressedSprite;
    engine::SharedVar<bool>* toggleVariable = nullptr;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> stateLabel;
    std::string onText;
    std::string offText;

    void UpdateSprite();
    void Toggle();

protected:
    void OnStart() override;

private:
    void CacheComponenents();
    void UpdateButton();
};
