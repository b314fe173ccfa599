#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace engine {

// A shader plus the values it draws with. Held through shared_ptr: many renderers share one
// material, and a renderer that needs its own makes a copy (MeshRenderer::material).
class Material {
public:
    explicit Material(const Shader& shader);
    // A material on the built-in shader of that name; null, with an error line in the log,
    // when there is no such shader.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    const Shader& shader() const { return *_shader; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    void SetFloat(std::string_view property, float value) { _values.SetFloat(property, value); }
    void SetInt(std::string_view property, int value) { _values.SetInt(property, value); }
    void SetColor(std::string_view property, const Color& value) {
        _values.SetColor(property, value);
    }
    // A value never set reads as the shader's default for it, or zero (black) if the shader
    // does not know the name either.
    float GetFloat(std::string_view property) const;
    int GetInt(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& value) { SetColor("_Color", value); }

    const MaterialProperties& values() const { return _values; }

    // Meshes are drawn by the queue of their first material, lower first, and within a queue
    // nearest first: what hides others goes first, so the pixels it hides are never shaded.
    static constexpr int kGeometryQueue = 2000;
    // For what lies under or behind everything else (the ground): drawn after the other meshes,
    // it shades only the pixels they leave.
    static constexpr int kBackdropQueue = 2500;
    int renderQueue() const { return _renderQueue; }
    void setRenderQueue(int queue) { _renderQueue = queue; }

private:
    const Shader* _shader;
    std::string _name;
    MaterialProperties _values;
    int _renderQueue = kGeometryQueue;
};

}  // namespace engine
