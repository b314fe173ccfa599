/*
 * Draws one frame of a World in fixed layers. OnRender gives the device the camera and light,
 * draws meshes, sky, blob shadows, particles and labels into the scene, and after ShowScene puts
 * `_screen` on top, with lines and guides queued ahead of the interface. The helpers hand work to
 * each other through member lists that are refilled for the frame, and `_stats` starts from zero
 * on each call. The order matters: labels, for one, are tested against the depth the meshes left.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Labels whose letters would be smaller than this many pixels are left out, and none is drawn
// taller than this share of the screen, however close its piece comes.
constexpr float kSmallestLetterPixels = 3.0f;
constexpr float kLargestLetterShare = 0.045f;
// Labels fade from fully shown at kOpaqueDepth to gone at kFadedDepth in front of the camera.
constexpr float kOpaqueDepth = 5.0f;
constexpr float kFadedDepth = 2.5f;
// Room kept around a label, as a share of its letter height, before another may sit there.
constexpr float kLabelPadding = 0.15f;
const Color kAmbient{0.38f, 0.38f, 0.42f, 1.0f};
const Color kLabelShadow{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float kGuideLinePixels = 2.0f;
// Faces of solid guides are shaded by how squarely they face the camera, so a box reads as one.
constexpr float kGuideFaceShadeLow = 0.7f;

// The six planes of a view volume as (normal, distance) with the normal pointing inward.
class ViewVolume {
public:
    explicit ViewVolume(const Matrix4& viewProjection) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int sign = -1; sign <= 1; sign += 2) {
                std::array<float, 4>& p =
                    _planes[static_cast<std::size_t>(axis * 2 + (sign + 1) / 2)];
                for (int c = 0; c < 4; ++c) {
                    // A clip-space point is inside when -w <= x <= w, and likewise for y and z, so
                    // each plane is the matrix's w row plus or minus one axis row. Sign -1 gives w
                    // + x >= 0, sign 1 gives w - x >= 0.
                    p[static_cast<std::size_t>(c)] =
                        viewProjection.at(3, c) -
                        static_cast<float>(sign) * viewProjection.at(axis, c);
                }
                // Brings the normal to length 1, so that the plane equation gives distances in
                // world units that can be compared with a radius.
                float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (float& value : p) {
                    value /= length;
                }
            }
        }
    }

    // A sphere is out only when it lies wholly behind one plane. Near a corner of the volume one
    // that is outside can still pass, which costs a needless draw but loses nothing visible.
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

}  // namespace

Renderer::Renderer() : _device(std::make_unique<GlesDevice>()) {}

// Defined here, where GlesDevice is a complete type, as the unique_ptr needs in order to delete
// it.
Renderer::~Renderer() = default;

void Renderer::OnRender(World& world) {
    int width = std::max(world.input().screenWidth(), 1);
    int height = std::max(world.input().screenHeight(), 1);
    Camera* camera = Camera::Main(world);
    _stats = {};
    // A skipped frame still tells the camera the screen size, but starts nothing on the device and
    // leaves the screen and label lists as they were.
    if (drawsFrame && !drawsFrame()) {
        if (camera) {
            camera->SetPixelSize(width, height);
        }
        return;
    }
    _screen.Clear();
    _labelList.Clear();
    if (!camera) {
        _device->BeginFrame(width, height, Color::Black());
        AddInterface(world, width, height);
        DrawScreen();
        return;
    }
    camera->SetPixelSize(width, height);
    _device->BeginFrame(width, height, camera->backgroundColor, sceneScale);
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
    // After the meshes, so that it shades only the pixels none of them covers.
    DrawSky(*camera);
    DrawShadows(world, *camera);
    DrawParticles(world);
    ScreenProjection view(*camera);
    AddLines(world, view);
    if (drawGuides) {
        AddGuides(world, view);
    }
    AddLabels(world, view);
    // Labels go in before ShowScene, while they can still be tested against the scene's depth;
    // `_screen` is drawn after it and lies on top.
    _device->DrawScreen(_font.IfLoaded(), _labelList, true);
    _device->ShowScene();
    AddInterface(world, width, height);
    DrawScreen();
}

void Renderer::DrawScreen() {
    _device->DrawScreen(_font.IfLoaded(), _screen);
    _stats.drawCalls = _device->drawCalls();
}

// Walks the chain of coarser meshes by how much of the view the bounding sphere fills. `mesh` must
// not be null, and the result refers to a handle held by the caller or by a mesh in the chain, so
// it is good only while those live. A camera inside the sphere gets full detail.
const std::shared_ptr<Mesh>& Renderer::DetailToDraw(const std::shared_ptr<Mesh>& mesh, float radius,
                                                    float distance, float fieldOfViewDegrees) {
    if (!mesh->farDetail() || distance <= radius) {
        return mesh;
    }
    // Half the height of the view at that distance: 60 degrees at distance 100 gives tan(30) x
    // 100, about 57.7, so a radius of 1 fills about 0.017 of it.
    const float halfHeight =
        std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f) * distance;
    const std::shared_ptr<Mesh>* chosen = &mesh;
    // The limit is divided by CoarserDetailStep after each step, and the walk ends at a mesh that
    // meets its limit or has nothing coarser.
    for (float share = FarDetailScreenShare; (*chosen)->farDetail() && radius < share * halfHeight;
         share /= CoarserDetailStep) {
        chosen = &(*chosen)->farDetail();
    }
    return *chosen;
}

// Within a queue near objects come first, so their depth is in place before what lies behind them
// is drawn. `order` settles ties, as std::sort is not stable and could otherwise return equal
// entries in any order.
bool Renderer::Visible::operator<(const Visible& other) const {
    if (queue != other.queue) {
        return queue < other.queue;
    }
    if (distance != other.distance) {
        return distance < other.distance;
    }
    return order < other.order;
}

void Renderer::CollectVisible(const Camera& camera) {
    ViewVolume volume(camera.ViewProjectionMatrix());
    const Vec3 eye = camera.transform().position();
    _visible.clear();
    for (const MeshRenderer* renderer : _renderers) {
        MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh()) {
            continue;
        }
        const Transform& t = renderer->transform();
        Vec3 scale = t.lossyScale();
        Quat rotation = t.rotation();
        Matrix4 model = Matrix4::TRS(t.position(), rotation, scale);
        const Bounds& bounds = filter->mesh()->bounds();
        float largestScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const Vec3 centre = model.MultiplyPoint(bounds.center);
        // The sphere around the scaled box: extents of (1, 2, 2) have length 3, and a scale of (1,
        // -2, 1) makes it 6. The largest absolute scale keeps the mesh inside at any rotation.
        const float radius = bounds.Extents().Magnitude() * largestScale;
        if (!volume.TouchesSphere(centre, radius)) {
            ++_stats.renderersCulled;
            continue;
        }
        const float distance = (centre - eye).Magnitude();
        const std::shared_ptr<Mesh>& mesh =
            DetailToDraw(filter->mesh(), radius, distance, camera.fieldOfView);
        const bool far = mesh != filter->mesh();
        _stats.renderersFar += far ? 1 : 0;
        Matrix4 normalMatrix = Matrix4::NormalTRS(rotation, scale);
        const auto& materials = renderer->sharedMaterials();
        // The first material's queue stands for the whole renderer, whose sub-meshes are drawn
        // together. With no materials or an empty first slot the geometry queue is used.
        const Material* first = materials.empty() ? nullptr : materials.front().get();
        // The entry keeps a pointer to the mesh handle, not a copy, so filters and meshes must
        // stay unchanged until DrawRenderers is done.
        _visible.push_back({renderer, &mesh, model, normalMatrix,
                            first ? first->renderQueue() : Material::kGeometryQueue, distance,
                            static_cast<int>(_visible.size()),
                            far && !renderer->pixelLitAtEveryDetail});
    }
}

void Renderer::DrawRenderers(const Camera& camera) {
    CollectVisible(camera);
    std::sort(_visible.begin(), _visible.end());
    for (const Visible& visible : _visible) {
        const auto& materials = visible.renderer->sharedMaterials();
        const std::shared_ptr<Mesh>& mesh = *visible.mesh;
        // Sub-meshes and materials pair up by index: with 3 sub-meshes and 2 materials the third
        // is not drawn. An empty slot skips its own sub-mesh alone.
        int drawable = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
        for (int s = 0; s < drawable; ++s) {
            if (const Material* material = materials[static_cast<std::size_t>(s)].get()) {
                _device->DrawSubMesh(mesh, s, *material, visible.renderer->propertyBlock(),
                                     visible.model, visible.normalMatrix, visible.litPerVertex);
                _stats.trianglesDrawn += static_cast<int>(mesh->GetIndexCount(s) / 3);
            }
        }
        ++_stats.renderersDrawn;
    }
}

// `from` and `to` are copies because ClipToView shortens them in place, while AddLines goes on to
// use its own `to` as the next start. Returns false, with nothing added, when clipping leaves
// nothing.
bool Renderer::AddWorldSegment(const ScreenProjection& view, Vec3 from, Vec3 to, float fromWidth,
                               float toWidth, const Color& fromColor, const Color& toColor,
                               bool widthInWorldUnits) {
    if (!view.ClipToView(from, to)) {
        return false;
    }
    Vec3 a = view.Project(from);
    Vec3 b = view.Project(to);
    if (widthInWorldUnits) {
        fromWidth *= view.PixelsPerUnitAt(a.z);
        toWidth *= view.PixelsPerUnitAt(b.z);
    }
    _screen.AddSegment({a.x, a.y}, {b.x, b.y}, fromWidth, toWidth, fromColor, toColor);
    return true;
}

void Renderer::AddLines(World& world, const ScreenProjection& view) {
    LineRenderer::CollectActive(world, _lines);
    for (const LineRenderer* line : _lines) {
        const int count = line->positionCount();
        if (count < 2) {
            continue;
        }
        const float last = static_cast<float>(count - 1);
        Vec3 from = line->WorldPosition(0);
        for (int i = 1; i < count; ++i) {
            // Shares go by point index, not by length: with 5 points the second segment runs from
            // 0.25 to 0.5. The check for two points above keeps `last` from being zero.
            const float s0 = static_cast<float>(i - 1) / last, s1 = static_cast<float>(i) / last;
            Vec3 to = line->WorldPosition(i);
            AddWorldSegment(view, from, to, line->WidthAt(s0), line->WidthAt(s1), line->ColorAt(s0),
                            line->ColorAt(s1), true);
            from = to;
        }
        ++_stats.linesDrawn;
    }
}

void Renderer::AddGuides(World& world, const ScreenProjection& view) {
    _guides.Clear();
    world.CollectGuides(_guides, guideSelection.Get());
    for (const DebugDraw::Quad& quad : _guides.quads()) {
        const auto& c = quad.corners;
        bool inFront = true;
        for (const Vec3& corner : c) {
            // Faces are not clipped as segments are, so one corner nearer than the near plane
            // drops the whole face.
            inFront = inFront && view.Depth(corner) >= view.nearPlane();
        }
        // Only the faces turned toward the camera: drawn in any order they never hide the
        // nearer ones.
        const Vec3 toEye = (view.eye() - c[0]).Normalized();
        // A flat box's two big faces share one plane and point nowhere: either side will do.
        const bool flat = quad.outward.SqrMagnitude() == 0.0f;
        const Vec3 outward =
            flat ? Vec3::Cross(c[1] - c[0], c[3] - c[0]).Normalized() : quad.outward.Normalized();
        const float dot = Vec3::Dot(outward, toEye);
        const float facing = flat ? std::abs(dot) : dot;
        if (!inFront || facing <= 0.0f) {
            continue;
        }
        // A face square to the camera keeps its full colour; one with `facing` at 0.5 gets 0.7 +
        // 0.3 x 0.5 = 0.85 of it.
        const float shade = kGuideFaceShadeLow + (1.0f - kGuideFaceShadeLow) * facing;
        const Color color(quad.color.r * shade, quad.color.g * shade, quad.color.b * shade,
                          quad.color.a);
        Vec2 p[4];
        for (std::size_t k = 0; k < 4; ++k) {
            Vec3 screen = view.Project(c[k]);
            p[k] = {screen.x, screen.y};
        }
        _screen.AddTriangle(p[0], p[1], p[2], color);
        _screen.AddTriangle(p[0], p[2], p[3], color);
        ++_stats.guideShapes;
    }
    for (const DebugDraw::Line& line : _guides.lines()) {
        _stats.guideShapes += AddWorldSegment(view, line.from, line.to, kGuideLinePixels,
                                              kGuideLinePixels, line.color, line.color, false)
                                  ? 1
                                  : 0;
    }
}

void Renderer::DrawSky(const Camera& camera) {
    const SkyGradient* sky = camera.node().GetComponent<SkyGradient>();
    if (!sky || !sky->enabled()) {
        return;
    }
    float tanHalfFov = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    _device->DrawSky(sky->zenith, sky->horizon, sky->blendHeight, tanHalfFov, camera.aspect());
}

void Renderer::DrawShadows(World& world, const Camera& camera) {
    // Just above the surface it lies on, so the ground's own depth never hides it.
    constexpr float kLift = 0.02f;
    // Blobs lean away from the sun by a share of their size, so a piece's base does not cover
    // all of its own shadow.
    constexpr float kLean = 0.25f;
    // From the middle of a blob's square to its corners, per unit of its side.
    constexpr float kHalfDiagonal = std::numbers::sqrt2_v<float> * 0.5f;
    const ViewVolume volume(camera.ViewProjectionMatrix());
    BlobShadow::CollectActive(world, _shadows);
    _shadowInstances.clear();
    const Light* sun = Light::Main(world);
    Vec3 away = sun ? sun->direction() : Vec3::Zero();
    // Only the level part of the light's direction moves the blobs, so a sun straight overhead
    // leaves them centred under their nodes, as having no sun does.
    away.y = 0.0f;
    away = away.Normalized();
    for (const BlobShadow* shadow : _shadows) {
        const Transform& t = shadow->transform();
        Vec3 at = t.position();
        // A node below `groundHeight` gets its blob at its own height, unfaded. Above it, a rise
        // of 1 with a `fadeHeight` of 4 leaves 0.75 of the opacity; a `fadeHeight` of 0 or less
        // turns fading off.
        float ground = std::min(at.y, shadow->groundHeight);
        float rise = at.y - ground;
        float fade = shadow->fadeHeight > 0.0f ? 1.0f - rise / shadow->fadeHeight : 1.0f;
        if (fade <= 0.0f) {
            continue;
        }
        Vec3 scale = t.lossyScale();
        float side = 2.0f * shadow->radius * std::max(std::abs(scale.x), std::abs(scale.z));
        Vec3 center = at + away * (kLean * side);
        // Every blob left in is a square the rasteriser sets up, seen or not.
        if (!volume.TouchesSphere({center.x, ground, center.z}, side * kHalfDiagonal)) {
            continue;
        }
        _shadowInstances.push_back(
            {center.x, ground + kLift, center.z, side, 0.0f, 0.0f, 0.0f, shadow->opacity * fade});
    }
    if (_shadowInstances.empty()) {
        return;
    }
    _device->DrawParticles(_shadowInstances, Matrix4(), ParticleBlend::Alpha,
                           ParticleSprite::SoftDisc, ParticleFacing::Ground);
    _stats.shadowsDrawn = static_cast<int>(_shadowInstances.size());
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
        // World particles already hold their final positions. Local ones are placed by the node's
        // present pose, so the whole cloud follows it, including particles spawned earlier.
        if (settings.space == SimulationSpace::Local) {
            const Transform& t = system->transform();
            model = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
        }
        _device->DrawParticles(live, model, settings.blend, settings.sprite, settings.facing);
        ++_stats.particleSystemsDrawn;
        _stats.particlesDrawn += static_cast<int>(live.size());
    }
}

void Renderer::AddLabels(World& world, const ScreenProjection& view) {
    WorldLabel::CollectActive(world, _labels);
    if (_labels.empty()) {
        return;
    }
    // Load is called only when there are labels to show. Without a font nothing is placed, and
    // `_labelList` stays empty for this frame.
    const FontAtlas* font = _font.Load();
    if (!font) {
        return;
    }
    PlaceLabels(view, *font);
    // Nearest first within a priority: a label that would overlap one placed before it is left
    // out, so two numbers never run together into one.
    std::sort(_placed.begin(), _placed.end(), [](const PlacedLabel& a, const PlacedLabel& b) {
        if (a.label->priority != b.label->priority) {
            return a.label->priority > b.label->priority;
        }
        return a.depth < b.depth;
    });
    _taken.clear();
    for (const PlacedLabel& placed : _placed) {
        const ScreenRect box = placed.Box();
        const bool overlaps = std::any_of(_taken.begin(), _taken.end(),
                                          [&box](const ScreenRect& r) { return r.Overlaps(box); });
        if (!overlaps) {
            // Only a label that is drawn takes up room; one left out does not block those after
            // it.
            _taken.push_back(box);
            DrawLabel(placed, *font);
        }
    }
}

// Where each label would go on screen, how large and how opaque; labels behind the camera, too
// small to read or faded out entirely are not placed.
void Renderer::PlaceLabels(const ScreenProjection& view, const FontAtlas& font) {
    _placed.clear();
    const float largestLetter = view.height() * kLargestLetterShare;
    for (const WorldLabel* label : _labels) {
        const std::string& text = label->shownText();
        const Vec3 anchor = label->anchor();
        const Vec3 screen = view.Project(anchor);
        if (text.empty() || screen.z < view.nearPlane()) {
            continue;
        }
        // On a screen 1080 pixels high, letters stop growing at 48.6 pixels.
        const float letterPixels =
            std::min(label->size * view.PixelsPerUnitAt(screen.z), largestLetter);
        // Fades out as it comes close to the camera (a knocked piece flying past).
        const float opacity =
            std::clamp((screen.z - kFadedDepth) / (kOpaqueDepth - kFadedDepth), 0.0f, 1.0f);
        if (letterPixels < kSmallestLetterPixels || opacity <= 0.0f) {
            continue;
        }
        PlacedLabel placed;
        placed.label = label;
        // A capital takes up kCapitalShare of the font's pixel height, so dividing by that makes
        // the capitals, not the full line, `letterPixels` high.
        placed.scale = letterPixels / (DefaultFont::kCapitalShare * font.pixelHeight());
        placed.letterPixels = letterPixels;
        placed.width = font.MeasureWidth(text, placed.scale);
        // Centred on the anchor: half the width to the left, half a capital down.
        placed.origin = Vec2(screen.x - placed.width * 0.5f, screen.y - letterPixels * 0.5f);
        placed.depth = screen.z;
        placed.viewDepth = view.ClipDepth(anchor);
        placed.opacity = opacity;
        _placed.push_back(placed);
    }
}

// Letters 20 pixels high get 3 pixels of room on each side, which makes the box 26 high. The same
// box serves the overlap test and the badge, so badges keep clear of each other too.
ScreenRect Renderer::PlacedLabel::Box() const {
    const float pad = letterPixels * kLabelPadding;
    return {origin.x - pad, origin.y - pad, width + 2.0f * pad, letterPixels + 2.0f * pad};
}

// Adds the parts back to front: badge, shadow, letters. The depth is set before them so that they
// share it, and each one's alpha is multiplied by the label's opacity so that they fade together.
void Renderer::DrawLabel(const PlacedLabel& placed, const FontAtlas& font) {
    const WorldLabel& label = *placed.label;
    const std::string& text = label.shownText();
    // The near plane's depth passes the depth test wherever a mesh stands.
    _labelList.SetDepth(label.priority > 0 ? -1.0f : placed.viewDepth);
    if (label.badge.a > 0.0f) {
        Color badge = label.badge;
        badge.a *= placed.opacity;
        _labelList.AddRect(placed.Box(), badge);
    }
    // The offset is 1.2 pixels for letters of 20, and at least 1 so that it still shows under
    // small ones.
    const float shadow = std::max(1.0f, placed.letterPixels * 0.06f);
    Color shade = kLabelShadow;
    shade.a *= placed.opacity;
    Color color = label.shownColor();
    color.a *= placed.opacity;
    _labelList.AddText(font, text, placed.origin + Vec2(shadow, -shadow), placed.scale, shade);
    _labelList.AddText(font, text, placed.origin, placed.scale, color);
    ++_stats.labelsDrawn;
}

// Painters append to the list that already holds the lines and guides, in the order CollectActive
// gives, and the number each Paint returns is added to the frame's count.
void Renderer::AddInterface(World& world, int width, int height) {
    ScreenPainter::CollectActive(world, _painters);
    for (const ScreenPainter* painter : _painters) {
        _stats.uiElementsDrawn += painter->Paint(width, height, _font, _screen);
    }
}

}  // namespace engine
