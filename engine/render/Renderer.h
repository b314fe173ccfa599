#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/Matrix4.h"
#include "engine/render/ParticleInstance.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class BlobShadow;
class Camera;
class GlesDevice;
class LineRenderer;
class Mesh;
class MeshRenderer;
class ScreenPainter;
class ScreenProjection;
class ParticleSystem;
class Scenode;
class WorldLabel;

// Draws the world once per frame with its main camera: every active MeshRenderer whose bounds
// reach into the view, the camera's SkyGradient if it has one behind them, the blob shadows, then
// the live particles of every active ParticleSystem, the lines of every active LineRenderer, the
// editor guides when they are shown, the world labels on top, then what every active
// ScreenPainter (an interface's Canvas) adds over all of it. Create it while a GL context is
// current (a window's or an offscreen one) and add it to the World with AddSystem.
//
// The picture is as large as the World's screen size (input().screenWidth/Height), which the
// window keeps up to date and an offscreen run sets once.
class Renderer : public WorldSystem {
public:
    struct FrameStats {
        int drawCalls = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int renderersFar = 0;    // drawn with one of their mesh's far details
        int trianglesDrawn = 0;  // of the drawn renderers' meshes
        int labelsDrawn = 0;
        int uiElementsDrawn = 0;
        int linesDrawn = 0;
        int guideShapes = 0;  // guide lines and quads that reached the picture
        int particleSystemsDrawn = 0;
        int particlesDrawn = 0;
        int shadowsDrawn = 0;
    };

    Renderer();
    ~Renderer() override;

    void OnRender(World& world) override;

    // A mesh whose bounds' radius spans less than this share of half the view's height is
    // drawn with its far detail, and below each further CoarserDetailStep times less with the
    // far detail's own: a chain of cuts then spends about as many triangles on a mesh at every
    // size it is seen at.
    static constexpr float FarDetailScreenShare = 0.18f;
    static constexpr float CoarserDetailStep = 3.0f;
    // The mesh to draw for `mesh`, whose bounds have this world-space radius at this distance
    // from a camera of this vertical field of view: the coarsest of its chain of far details
    // that its size on screen allows.
    static const std::shared_ptr<Mesh>& DetailToDraw(const std::shared_ptr<Mesh>& mesh,
                                                     float radius, float distance,
                                                     float fieldOfViewDegrees);

    const FrameStats& lastFrame() const { return _stats; }

    // Asked at each frame's drawing time, when everything that frame does has been done; a frame
    // it refuses is not drawn, for whoever keeps only some pictures (a headless run's last one).
    // The main camera still follows the picture's size then, so a frame drawn later sees what
    // it would have seen. Unset: every frame is drawn.
    std::function<bool()> drawsFrame;

    // Editor guides: off unless asked for (the --guides flag). The selected node's own and its
    // descendants' selected-only guides are drawn as well.
    bool drawGuides = false;
    // The share of each side of the picture the world is drawn at, its labels included (the
    // window's choice where frames come late); the interface always gets every pixel.
    float sceneScale = 1.0f;
    Ref<Scenode> guideSelection;
    GlesDevice& device() { return *_device; }

private:
    void DrawRenderers(const Camera& camera);
    // A renderer in view, with what drawing it needs, in the order it is drawn.
    struct Visible {
        const MeshRenderer* renderer = nullptr;
        const std::shared_ptr<Mesh>* mesh = nullptr;  // the detail chosen for its size on screen
        Matrix4 model;
        Matrix4 normalMatrix;
        int queue = 0;
        float distance = 0.0f;
        int order = 0;  // among the active renderers, so equal keys keep one order
        bool litPerVertex = false;
        bool operator<(const Visible& other) const;
    };
    void CollectVisible(const Camera& camera);
    struct PlacedLabel {
        const WorldLabel* label = nullptr;
        Vec2 origin;
        float scale = 1.0f;
        float letterPixels = 0.0f;
        float width = 0.0f;
        float depth = 0.0f;      // world units in front of the camera
        float viewDepth = 0.0f;  // -1 to 1 in the view volume
        float opacity = 1.0f;
        ScreenRect Box() const;
    };

    void DrawSky(const Camera& camera);
    void DrawShadows(World& world, const Camera& camera);
    void DrawParticles(World& world);
    void AddLines(World& world, const ScreenProjection& view);
    void AddGuides(World& world, const ScreenProjection& view);
    bool AddWorldSegment(const ScreenProjection& view, Vec3 from, Vec3 to, float fromWidth,
                         float toWidth, const Color& fromColor, const Color& toColor,
                         bool widthInWorldUnits);
    void AddLabels(World& world, const ScreenProjection& view);
    void PlaceLabels(const ScreenProjection& view, const FontAtlas& font);
    void DrawLabel(const PlacedLabel& placed, const FontAtlas& font);
    void DrawScreen();
    void AddInterface(World& world, int width, int height);

    std::unique_ptr<GlesDevice> _device;
    std::vector<MeshRenderer*> _renderers;
    std::vector<Visible> _visible;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<BlobShadow*> _shadows;
    std::vector<ParticleInstance> _shadowInstances;
    std::vector<WorldLabel*> _labels;
    // Reused every frame, so labels cost no allocation in a steady frame.
    std::vector<PlacedLabel> _placed;
    std::vector<ScreenRect> _taken;
    // Labels are drawn against the scene's depth, under the interface.
    ScreenDrawList _labelList;
    std::vector<LineRenderer*> _lines;
    DebugDraw _guides;
    std::vector<ScreenPainter*> _painters;
    ScreenDrawList _screen;
    DefaultFont _font;
    FrameStats _stats;
};

}  // namespace engine
