#pragma once

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/CallbackList.h"
#include "engine/tween/Ease.h"

// Sets or animates one float property of one renderer's own material, for effects that
// configuration binds to events.
class MaterialFloatPropertySetter : public engine::Behaviour {
public:
    std::string propertyName;
    float duration = 1.0f;
    engine::Ease ease = engine::Ease::Unset;

    void SetFloat(float value);
    // From the current value to `toValue` over `duration`, then `onComplete`. Needs the
    // renderer: without one it writes an error line and does nothing.
    void SetFloatTween(float toValue);

    void setRenderer(engine::MeshRenderer* value) { renderer = value; }
    engine::CallbackList<>& completed() { return onComplete; }

private:
    engine::Ref<engine::MeshRenderer> renderer;
    engine::CallbackList<> onComplete;
};
