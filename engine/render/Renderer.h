#pragma once

#include <memory>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;
class Canvas;
class GlesDevice;
class MeshRenderer;
class Scenode;
class WorldLabel;

// Draws the world once per frame with its main camera: every active MeshRenderer whose bounds
// reach into the view, then the world labels on top, then the screen-space interface of every
// active Canvas over all of it. Create it while a GL context is current
// (a window's or an offscreen one) and add it to the World with AddSystem.
//
// The picture is as large as the World's screen size (input().screenWidth/Height), which the
// window keeps up to date and an offscreen run sets once.
class Renderer : public WorldSystem {
public:
    struct FrameStats {
        int drawCalls = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int labelsDrawn = 0;
        int uiElementsDrawn = 0;
    };

    Renderer();
    ~Renderer() override;

    void OnRender(World& world) override;

    const FrameStats& lastFrame() const { return _stats; }
    GlesDevice& device() { return *_device; }

private:
    void DrawRenderers(const Camera& camera);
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

    void AddLabels(World& world, const Camera& camera);
    void PlaceLabels(const Camera& camera);
    void DrawLabel(const PlacedLabel& placed);
    void DrawScreen();
    void AddInterface(World& world, int width, int height);
    void AddInterfaceNode(const Scenode& node, const ScreenRect& parentRect, float scale);
    bool AddImage(const Scenode& node, const ScreenRect& rect);
    bool AddText(const Scenode& node, const ScreenRect& rect, float scale);
    bool EnsureFont();

    std::unique_ptr<GlesDevice> _device;
    std::vector<MeshRenderer*> _renderers;
    std::vector<WorldLabel*> _labels;
    // Reused every frame, so labels cost no allocation in a steady frame.
    std::vector<PlacedLabel> _placed;
    std::vector<ScreenRect> _taken;
    // Labels are drawn against the scene's depth, under the interface.
    ScreenDrawList _labelList;
    std::vector<Canvas*> _canvases;
    ScreenDrawList _screen;
    FontAtlas _font;
    bool _fontTried = false;
    FrameStats _stats;
};

}  // namespace engine
