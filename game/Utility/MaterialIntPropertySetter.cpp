/*
 * Writes an integer to the renderer's material, silently doing nothing when either is absent.
 */
#include "game/Utility/MaterialIntPropertySetter.h"

void MaterialIntPropertySetter::SetInt(int value) {
    if (engine::MeshRenderer* target = renderer.Get()) {
        if (engine::Material* material = target->material()) {
            material->SetInt(propertyName, value);
        }
    }
}
