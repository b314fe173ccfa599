#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

// A built-in GPU program, found by name: GLSL ES 3.00 sources plus the material properties it
// reads, with the value each takes when neither the material nor a property block sets it.
//
// Every vertex program takes the mesh streams at fixed locations (0 position, 1 normal, 2 uv)
// and the uniforms u_model, u_normalMatrix, u_viewProjection; lit programs also read
// u_lightDirection (of unit length), u_lightColor, u_ambient and u_cameraPosition. Interface
// programs, named "UI/...", draw an image's rectangle instead: they take the screen's triangles (0
// pixel position, 1 uv, 2 colour, 3 view depth) and u_screenSize, as ScreenVertexSource() does.
class Shader {
public:
    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        float floatDefault = 0.0f;
        int intDefault = 0;
        Color colorDefault = Color::White();
    };

    Shader(std::string name, std::string vertexSource, std::string fragmentSource,
           std::vector<Property> properties, const Shader* farDetail = nullptr);

    // The built-in shader of that name, or null.
    static const Shader* Find(std::string_view name);
    // Names of every built-in shader, in a fixed order.
    static std::vector<std::string> BuiltInNames();

    const std::string& name() const { return _name; }
    const std::string& vertexSource() const { return _vertexSource; }
    const std::string& fragmentSource() const { return _fragmentSource; }
    const std::vector<Property>& properties() const { return _properties; }
    const Property* FindProperty(std::string_view name) const;
    // The cheaper program, with the same properties, that draws a mesh's far details in this
    // one's place; null where every detail takes this one.
    const Shader* farDetail() const { return _farDetail; }
    // Whether the program draws interface rectangles rather than meshes.
    bool IsScreenShader() const;

    // The vertex program of every interface program, and of the plain screen pass.
    static const char* ScreenVertexSource();
    // A fragment program that shows the colour its vertex program blends across each triangle
    // (v_color), for programs that work out their colours at the corners.
    static const char* VertexColorFragmentSource();

private:
    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    std::vector<Property> _properties;
    const Shader* _farDetail = nullptr;
};

}  // namespace engine
