#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Brevane {

// Gives a button a pressed feel: its text sinks while the finger is on it. Bind Down and Up
// to the button's pointer-down and pointer-up.
class ButtonPressedDisplacement : public engine::Behaviour {
public:
    int offsetX = 0;
    int offsetY = 4;
    engine::Ref<engine::RectTransform> textRect;

    void Down();
    void Up();

protected:
    void OnStart() override;

private:
    engine::Vec3 pos;
    engine::Ref<engine::Button> button;
};

}  // namespace Brevane
