/*
 * Resolves a material's values in two steps: what was set on the material wins, then the default
 * its shader declares, then zero. Create looks the shader up by name before building the material.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

// Keeps only a pointer to the shader, which must therefore outlive the material.
Material::Material(const Shader& shader) : _shader(&shader), _name(shader.name()) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Material: no shader named \"" + std::string(shaderName) + "\"");
        return nullptr;
    }
    return std::make_shared<Material>(*shader);
}

float Material::GetFloat(std::string_view property) const {
    // A value stored under another type counts as not set here: after SetInt on a name, GetFloat
    // returns the shader's float default.
    if (auto value = _values.FindFloat(property)) {
        return *value;
    }
    const Shader::Property* declared = _shader->FindProperty(property);
    return declared ? declared->floatDefault : 0.0f;
}

int Material::GetInt(std::string_view property) const {
    if (auto value = _values.FindInt(property)) {
        return *value;
    }
    const Shader::Property* declared = _shader->FindProperty(property);
    return declared ? declared->intDefault : 0;
}

Color Material::GetColor(std::string_view property) const {
    if (auto value = _values.FindColor(property)) {
        return *value;
    }
    const Shader::Property* declared = _shader->FindProperty(property);
    return declared ? declared->colorDefault : Color(0, 0, 0, 0);
}

bool Material::HasProperty(std::string_view property) const {
    // Ignores the type, so true does not promise that a particular getter will find a set value.
    return _values.Has(property) || _shader->FindProperty(property) != nullptr;
}

}  // namespace engine
