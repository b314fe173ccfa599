#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kBakedFontPixels = 64.0f;
// A capital of the baked font is about this share of its pixel height.
constexpr float kCapitalShare = 0.72f;
// Labels whose letters would be smaller than this many pixels are left out.
constexpr float kSmallestLetterPixels = 3.0f;
const Color kAmbient{0.38f, 0.38f, 0.42f, 1.0f};
const Color kLabelShadow{0.0f, 0.0f, 0.0f, 0.6f};

// The six planes of a view volume as (normal, distance) with the normal pointing inward.
class ViewVolume {
public:
    explicit ViewVolume(const Matrix4& viewProjection) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int sign = -1; sign <= 1; sign += 2) {
                std::array<float, 4>& p =
                    _planes[static_cast<std::size_t>(axis * 2 + (sign + 1) / 2)];
                for (int c = 0; c < 4; ++c) {
                    p[static_cast<std::size_t>(c)] =
                        viewProjection.at(3, c) -
                        static_cast<float>(sign) * viewProjection.at(axis, c);
                }
                float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (float& value : p) {
                    value /= length;
                }
            }
        }
    }

    bool TouchesSphere(const Vec3& center, float radius) const {
        for (const auto& p : _planes) {
            if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<std::array<float, 4>, 6> _planes{};
};

float InverseOrZero(float s) {
    return s != 0.0f ? 1.0f / s : 0.0f;
}

}  // namespace

Renderer::Renderer() : _device(std::make_unique<GlesDevice>()) {}

Renderer::~Renderer() = default;

void Renderer::OnRender(World& world) {
    int width = std::max(world.input().screenWidth(), 1);
    int height = std::max(world.input().screenHeight(), 1);
    _stats = {};
    _screen.Clear();
    Camera* camera = Camera::Main(world);
    if (!camera) {
        _device->BeginFrame(width, height, Color::Black());
        AddInterface(world, width, height);
        DrawScreen();
        return;
    }
    camera->SetPixelSize(width, height);
    _device->BeginFrame(width, height, camera->backgroundColor);
    _device->SetCamera(camera->ViewProjectionMatrix(), camera->transform().position(),
                       camera->transform().rotation());
    if (const Light* light = Light::Main(world)) {
        Color c = light->color;
        float i = light->intensity;
        _device->SetLighting(light->direction(), Color(c.r * i, c.g * i, c.b * i, 1.0f), kAmbient);
    } else {
        _device->SetLighting(Vec3(0.3f, -1.0f, 0.4f).Normalized(), Color::White(), kAmbient);
    }
    MeshRenderer::CollectActive(world, _renderers);
    DrawRenderers(*camera);
    DrawParticles(world);
    AddLabels(world, *camera);
    AddInterface(world, width, height);
    DrawScreen();
}

void Renderer::DrawScreen() {
    _device->DrawScreen(_font.loaded() ? &_font : nullptr, _screen);
    _stats.drawCalls = _device->drawCalls();
}

void Renderer::DrawRenderers(const Camera& camera) {
    ViewVolume volume(camera.ViewProjectionMatrix());
    for (MeshRenderer* renderer : _renderers) {
        MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh()) {
            continue;
        }
        const std::shared_ptr<Mesh>& mesh = filter->mesh();
        const Transform& t = renderer->transform();
        Vec3 scale = t.lossyScale();
        Quat rotation = t.rotation();
        Matrix4 model = Matrix4::TRS(t.position(), rotation, scale);
        const Bounds& bounds = mesh->bounds();
        float largestScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (!volume.TouchesSphere(model.MultiplyPoint(bounds.center),
                                  bounds.Extents().Magnitude() * largestScale)) {
            ++_stats.renderersCulled;
            continue;
        }
        // The inverse transpose of rotation-times-scale keeps normals upright under squashing.
        Matrix4 normalMatrix = Matrix4::TRS(
            Vec3(), rotation,
            Vec3(InverseOrZero(scale.x), InverseOrZero(scale.y), InverseOrZero(scale.z)));
        const auto& materials = renderer->sharedMaterials();
        int drawable = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
        for (int s = 0; s < drawable; ++s) {
            if (const Material* material = materials[static_cast<std::size_t>(s)].get()) {
                _device->DrawSubMesh(mesh, s, *material, renderer->propertyBlock(), model,
                                     normalMatrix);
            }
        }
        ++_stats.renderersDrawn;
    }
}

void Renderer::DrawParticles(World& world) {
    ParticleSystem::CollectActive(world, _particleSystems);
    for (const ParticleSystem* system : _particleSystems) {
        std::span<const ParticleInstance> live = system->instances();
        if (live.empty()) {
            continue;
        }
        const ParticleSettings& settings = system->settings;
        Matrix4 model;
        if (settings.space == SimulationSpace::Local) {
            const Transform& t = system->transform();
            model = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
        }
        _device->DrawParticles(live, model, settings.blend, settings.sprite);
        ++_stats.particleSystemsDrawn;
        _stats.particlesDrawn += static_cast<int>(live.size());
    }
}

bool Renderer::EnsureFont() {
    if (!_fontTried) {
        _fontTried = true;
        std::string error;
        if (!_font.Load(FontAtlas::kDefaultFontPath, kBakedFontPixels, error)) {
            Log::Warning("Labels are not drawn: " + error);
        }
    }
    return _font.loaded();
}

void Renderer::AddLabels(World& world, const Camera& camera) {
    WorldLabel::CollectActive(world, _labels);
    if (_labels.empty() || !EnsureFont()) {
        return;
    }
    const float pixelsPerUnitAtDepthOne =
        static_cast<float>(camera.pixelHeight()) /
        (2.0f * std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f));
    for (const WorldLabel* label : _labels) {
        const std::string& text = label->shownText();
        Vec3 screen = camera.WorldToScreenPoint(label->anchor());
        if (text.empty() || screen.z < camera.nearClipPlane) {
            continue;
        }
        float letterPixels = label->size * pixelsPerUnitAtDepthOne / screen.z;
        if (letterPixels < kSmallestLetterPixels) {
            continue;
        }
        float scale = letterPixels / (kCapitalShare * _font.pixelHeight());
        float width = _font.MeasureWidth(text, scale);
        // Centred on the anchor: half the width to the left, half a capital down.
        Vec2 origin(screen.x - width * 0.5f, screen.y - letterPixels * 0.5f);
        float shadow = std::max(1.0f, letterPixels * 0.06f);
        _screen.AddText(_font, text, origin + Vec2(shadow, -shadow), scale, kLabelShadow);
        _screen.AddText(_font, text, origin, scale, label->shownColor());
        ++_stats.labelsDrawn;
    }
}

void Renderer::AddInterface(World& world, int width, int height) {
    Canvas::CollectActiveRoots(world, _canvases);
    ScreenRect screen = Canvas::ScreenFor(width, height);
    for (const Canvas* canvas : _canvases) {
        float scale = canvas->ScaleFor(width, height);
        for (const Scenode* child : canvas->node().children()) {
            AddInterfaceNode(*child, screen, scale);
        }
    }
}

// Depth-first, so a parent lies under its children and a later sibling over an earlier one.
void Renderer::AddInterfaceNode(const Scenode& node, const ScreenRect& parentRect, float scale) {
    if (!node.activeInHierarchy()) {
        return;
    }
    ScreenRect rect = parentRect;
    if (const RectTransform* layout = node.GetComponent<RectTransform>()) {
        rect = layout->Place(parentRect, scale);
        _stats.uiElementsDrawn += AddImage(node, rect) ? 1 : 0;
        _stats.uiElementsDrawn += AddText(node, rect, scale) ? 1 : 0;
    }
    for (const Scenode* child : node.children()) {
        AddInterfaceNode(*child, rect, scale);
    }
}

bool Renderer::AddImage(const Scenode& node, const ScreenRect& rect) {
    const Image* image = node.GetComponent<Image>();
    if (!image || !image->enabled()) {
        return false;
    }
    _screen.AddRect(rect, image->color, image->sprite.empty() ? nullptr : &image->sprite);
    return true;
}

// One line centred in its rectangle, the capitals' middle on the rectangle's middle.
bool Renderer::AddText(const Scenode& node, const ScreenRect& rect, float scale) {
    const Text* text = node.GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty() || !EnsureFont()) {
        return false;
    }
    float letterPixels = text->fontSize * scale;
    float fontScale = letterPixels / _font.pixelHeight();
    Vec2 center = rect.Center();
    Vec2 origin(center.x - _font.MeasureWidth(text->text, fontScale) * 0.5f,
                center.y - kCapitalShare * letterPixels * 0.5f);
    _screen.AddText(_font, text->text, origin, fontScale, text->color);
    return true;
}

}  // namespace engine
