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
class ParticleSystem;
class Scenode;
class WorldLabel;

// Draws the world once per frame with its main camera: every active MeshRenderer whose bounds
// reach into the view, then the live particles of every active ParticleSystem, then the world
// labels on top, then the screen-space interface of every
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
        int particleSystemsDrawn = 0;
        int particlesDrawn = 0;
    };

    Renderer();
    ~Renderer() override;

    void OnRender(World& world) override;

    const FrameStats& lastFrame() const { return _stats; }
    GlesDevice& device() { return *_device; }

private:
    void DrawRenderers(const Camera& camera);
    void DrawParticles(World& world);
    void AddLabels(World& world, const Camera& camera);
    void DrawScreen();
    void AddInterface(World& world, int width, int height);
    void AddInterfaceNode(const Scenode& node, const ScreenRect& parentRect, float scale);
    bool AddImage(const Scenode& node, const ScreenRect& rect);
    bool AddText(const Scenode& node, const ScreenRect& rect, float scale);
    bool EnsureFont();

    std::unique_ptr<GlesDevice> _device;
    std::vector<MeshRenderer*> _renderers;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<WorldLabel*> _labels;
    std::vector<Canvas*> _canvases;
    ScreenDrawList _screen;
    FontAtlas _font;
    bool _fontTried = false;
    FrameStats _stats;
};

}  // namespace engine
