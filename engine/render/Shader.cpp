#include "engine/render/Shader.h"

#include <string>
#include <utility>

namespace engine {

namespace {

constexpr const char* kMeshInputs = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
)";

constexpr const char* kMeshVertexMain = R"(
out vec3 v_toEye;
out vec3 v_worldNormal;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    // Affine in the position, so interpolating it across a triangle is exact.
    v_toEye = u_cameraPosition - world.xyz;
    v_worldNormal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProjection * world;
}
)";

// Interface programs take the screen's triangles: pixel positions, the element's own uv
// (0..1 across its rectangle, v from the top), the element's colour and its view depth (0 for
// the interface; labels in the world carry theirs, to be hidden behind nearer meshes).
constexpr const char* kScreenVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_depth;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, a_depth, 1.0);
}
)";

// A screen cover whose amount is "_Progress" (0 clear, 1 covered), in the colour of "_Color"
// times the element's. "_Shape" 0 is a wipe: a soft diagonal edge sweeping from the left;
// 1 is an iris: a clear circle round the middle that closes to nothing.
constexpr const char* kTransitionFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform vec2 u_screenSize;
uniform float _Progress;
uniform int _Shape;
uniform vec4 _Color;
out vec4 fragColor;
const float kSoft = 0.04;
void main() {
    float covered;
    if (_Shape == 1) {
        vec2 fromMiddle = (gl_FragCoord.xy - 0.5 * u_screenSize) / u_screenSize.y;
        float farthest = 0.5 * length(u_screenSize) / u_screenSize.y;
        float radius = (1.0 - _Progress) * (farthest + kSoft);
        covered = smoothstep(radius - kSoft, radius, length(fromMiddle));
    } else {
        float along = 0.8 * v_uv.x + 0.2 * v_uv.y;
        float edge = _Progress * (1.0 + kSoft);
        covered = 1.0 - smoothstep(edge - kSoft, edge, along);
    }
    covered = _Progress >= 1.0 ? 1.0 : (_Progress <= 0.0 ? 0.0 : covered);
    vec4 tint = _Color * v_color;
    fragColor = vec4(tint.rgb, tint.a * covered);
}
)";

// Diffuse light plus a soft highlight and a faint rim, enough to read a piece's shape at a
// glance on a phone screen. Colours are used as given, without a gamma curve.
// Every pixel of the picture runs this, and a phone without a GPU worth the name (or a browser
// drawing in software) pays for each operation: the light comes normalised, the powers are
// products, which give the same values as pow() without its logarithm and exponential, and the
// half-way vector is never built: for unit vectors l and e, dot(n, normalize(l + e)) is
// (dot(n, l) + dot(n, e)) / sqrt(2 + 2 dot(l, e)), from dot products taken anyway.
constexpr const char* kLighting = R"(
uniform vec4 _Color;
uniform vec4 _Tint;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
vec4 Shade(vec4 base, vec3 normal, vec3 toEyeUnscaled) {
    vec3 n = normalize(normal);
    vec3 toLight = -u_lightDirection;
    vec3 toEye = normalize(toEyeUnscaled);
    float towardLight = dot(n, toLight);
    float towardEye = dot(n, toEye);
    float diffuse = max(towardLight, 0.0);
    float h = max((towardLight + towardEye) * inversesqrt(2.0 + 2.0 * dot(toLight, toEye)), 0.0);
    float h2 = h * h;
    float h4 = h2 * h2;
    float h8 = h4 * h4;
    float highlight = h8 * h8 * h8 * 0.2;  // h to the 24th
    float away = 1.0 - max(towardEye, 0.0);
    float rim = away * away * away * 0.12;
    vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse) + u_lightColor * highlight + rim;
    return vec4(lit, base.a);
}
)";

constexpr const char* kLitFragmentHead = R"(#version 300 es
precision highp float;
in vec3 v_toEye;
in vec3 v_worldNormal;
in vec2 v_uv;
out vec4 fragColor;
)";

constexpr const char* kLitPixel = R"(
vec4 Lit(vec4 base) {
    return Shade(base, v_worldNormal, v_toEye);
}
)";

// The Standard light worked out at the corners and blended across each triangle: for a mesh
// drawn at a far detail, a few dozen pixels high, whose facets are about as large as the
// highlight anyway, at a fraction of the per-pixel cost.
constexpr const char* kVertexLitMain = R"(
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_color = Shade(_Color * _Tint, u_normalMatrix * a_normal, u_cameraPosition - world.xyz);
    gl_Position = u_viewProjection * world;
}
)";

constexpr const char* kVertexColorFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";

constexpr const char* kStandardMain = R"(
void main() {
    fragColor = Lit(_Color * _Tint);
}
)";

// Dashed lane lines painted across the road at two places of its width (u), repeating along
// its length (v), softened over a pixel so they do not shimmer far away.
constexpr const char* kRoadMain = R"(
uniform vec4 _LaneColor;
uniform float _LaneLeft;
uniform float _LaneRight;
uniform float _LaneHalfWidth;
uniform float _DashRepeat;
float Stripe(float u, float at) {
    float d = abs(u - at);
    float blur = fwidth(u);
    return 1.0 - smoothstep(_LaneHalfWidth, _LaneHalfWidth + blur, d);
}
void main() {
    float lines = max(Stripe(v_uv.x, _LaneLeft), Stripe(v_uv.x, _LaneRight));
    float along = fract(v_uv.y * _DashRepeat);
    float dash = smoothstep(0.0, 0.04, along) * (1.0 - smoothstep(0.5, 0.54, along));
    vec4 base = _Color * _Tint;
    base.rgb = mix(base.rgb, _LaneColor.rgb, lines * dash * _LaneColor.a);
    fragColor = Lit(base);
}
)";

constexpr const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
uniform vec4 _Color;
uniform vec4 _Tint;
out vec4 fragColor;
void main() {
    fragColor = _Color * _Tint;
}
)";

constexpr const char* kUvFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = vec4(fract(v_uv), 0.0, 1.0);
}
)";

constexpr const char* kNormalFragment = R"(#version 300 es
precision mediump float;
in vec3 v_worldNormal;
out vec4 fragColor;
void main() {
    fragColor = vec4(normalize(v_worldNormal) * 0.5 + 0.5, 1.0);
}
)";

constexpr const char* kCheckerFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform float _CheckerScale;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec2 cell = floor(v_uv * _CheckerScale);
    float odd = mod(cell.x + cell.y, 2.0);
    fragColor = vec4(mix(vec3(0.2), vec3(0.85), odd), 1.0) * _Color;
}
)";

Shader::Property ColorProperty(const char* name, Color value = Color::White()) {
    Shader::Property property;
    property.name = name;
    property.type = PropertyType::Color;
    property.colorDefault = value;
    return property;
}

Shader::Property IntProperty(const char* name, int value) {
    Shader::Property property;
    property.name = name;
    property.type = PropertyType::Int;
    property.intDefault = value;
    return property;
}

Shader::Property FloatProperty(const char* name, float value) {
    Shader::Property property;
    property.name = name;
    property.type = PropertyType::Float;
    property.floatDefault = value;
    return property;
}

std::string LitFragment(const char* main) {
    return std::string(kLitFragmentHead) + kLighting + kLitPixel + main;
}

std::vector<Shader::Property> TintedColorProperties() {
    return {ColorProperty("_Color"), ColorProperty("_Tint")};
}

// Not among the built-in names: materials take Standard, which hands its far details to it.
const Shader& StandardPerVertex() {
    static const Shader shader("Standard/PerVertex",
                               std::string(kMeshInputs) + kLighting + kVertexLitMain,
                               kVertexColorFragment, TintedColorProperties());
    return shader;
}

const std::vector<Shader>& BuiltInShaders() {
    static const std::vector<Shader> shaders = [] {
        const std::string meshVertex = std::string(kMeshInputs) + kMeshVertexMain;
        std::vector<Shader> list;
        list.emplace_back("Standard", meshVertex, LitFragment(kStandardMain),
                          TintedColorProperties(), &StandardPerVertex());
        list.emplace_back("Road", meshVertex, LitFragment(kRoadMain),
                          std::vector{ColorProperty("_Color"), ColorProperty("_Tint"),
                                      ColorProperty("_LaneColor", Color(0.95f, 0.95f, 0.9f, 0.85f)),
                                      FloatProperty("_LaneLeft", 1.0f / 3.0f),
                                      FloatProperty("_LaneRight", 2.0f / 3.0f),
                                      FloatProperty("_LaneHalfWidth", 0.006f),
                                      FloatProperty("_DashRepeat", 3.0f)});
        list.emplace_back("Unlit/Color", meshVertex, kUnlitFragment, TintedColorProperties());
        list.emplace_back("TrackBuilder/Debug/UV", meshVertex, kUvFragment,
                          std::vector<Shader::Property>{});
        list.emplace_back("TrackBuilder/Debug/Normal", meshVertex, kNormalFragment,
                          std::vector<Shader::Property>{});
        list.emplace_back(
            "TrackBuilder/Debug/Checker", meshVertex, kCheckerFragment,
            std::vector{FloatProperty("_CheckerScale", 4.0f), ColorProperty("_Color")});
        list.emplace_back("UI/Transition", kScreenVertex, kTransitionFragment,
                          std::vector{FloatProperty("_Progress", 0.0f), IntProperty("_Shape", 0),
                                      ColorProperty("_Color", Color::Black())});
        return list;
    }();
    return shaders;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource,
               std::vector<Property> properties, const Shader* farDetail)
    : _name(std::move(name)),
      _vertexSource(std::move(vertexSource)),
      _fragmentSource(std::move(fragmentSource)),
      _properties(std::move(properties)),
      _farDetail(farDetail) {}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : BuiltInShaders()) {
        if (shader.name() == name) {
            return &shader;
        }
    }
    return nullptr;
}

std::vector<std::string> Shader::BuiltInNames() {
    std::vector<std::string> names;
    for (const Shader& shader : BuiltInShaders()) {
        names.push_back(shader.name());
    }
    return names;
}

const Shader::Property* Shader::FindProperty(std::string_view name) const {
    for (const Property& property : _properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

const char* Shader::ScreenVertexSource() {
    return kScreenVertex;
}

const char* Shader::VertexColorFragmentSource() {
    return kVertexColorFragment;
}

bool Shader::IsScreenShader() const {
    return _name.starts_with("UI/");
}

}  // namespace engine
