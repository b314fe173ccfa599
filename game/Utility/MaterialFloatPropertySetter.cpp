/*
 * Writes a float to the renderer's material, at once or through a tween whose callbacks run later.
 * Those callbacks hold references and test them, because the renderer or this component may be
 * gone by then.
 */
#include "game/Utility/MaterialFloatPropertySetter.h"

#include "engine/core/Log.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

void MaterialFloatPropertySetter::SetFloat(float value) {
    if (engine::MeshRenderer* target = renderer.Get()) {
        if (engine::Material* material = target->material()) {
            material->SetFloat(propertyName, value);
        }
    }
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
    engine::MeshRenderer* target = renderer.Get();
    engine::Material* material = target ? target->material() : nullptr;
    if (!material) {
        engine::Log::Error("MaterialFloatPropertySetter: Missing renderer on " + node().name());
        return;
    }
    engine::Ref<engine::MeshRenderer> animated = target;
    // Copied so that a later change of propertyName cannot redirect a running tween.
    const std::string property = propertyName;
    engine::TweenSystem::In(world())
        .FloatTo(material->GetFloat(property), toValue, duration,
                 [animated, property](float value) {
                     if (animated) {
                         animated->material()->SetFloat(property, value);
                     }
                 })
        .SetEase(ease)
        .OnComplete([this, alive = engine::Ref<engine::Behaviour>(this)] {
            // onComplete belongs to this component, so it may be invoked only while the component
            // is alive.
            if (alive) {
                onComplete.Invoke();
            }
        });
}
