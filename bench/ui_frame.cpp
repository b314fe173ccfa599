// One frame of the screen-space interface offscreen on a portrait screen: the tutorial hint
// cycling a picture every frame with its text, the level label, and a panel of 24 images
// (half with sprites) and 12 lines of text. The baseline is the same frame without a canvas;
// the third case rims every line of text and adds a full-screen cover drawn by its material
// half way through an iris, as the interface looks during a level swap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Procedural/UiSprites.h"
#include "game/UI/TutorialManager.h"
#include "game/UI/TutorialType.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Returns the rectangle rather than the node, so callers set up the layout here and go on through
// node() to add an Image or a Text.
engine::RectTransform& AddElement(engine::World& world, engine::Scenode& parent,
                                  engine::Vec2 anchor, engine::Vec2 size) {
    auto& rect = world.CreateNode("Element", &parent).AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.sizeDelta = size;
    return rect;
}

// One world with a renderer and a main camera, filled according to its mode. Either error is set
// and world stays null, or the world is complete, so error has to be looked at before world is
// used.
class InterfaceScene {
public:
    // The values serve as the benchmark's arguments and as indices into the array in Scene(), so
    // the three must keep the same numbering.
    enum Mode { kBare = 0, kInterface = 1, kRimmedWithCover = 2 };

    explicit InterfaceScene(int mode) : _mode(mode) {
        // The offscreen context has to exist before a renderer is added, and without it nothing
        // else is built.
        if (!Context().created()) {
            error = ContextError();
            return;
        }
        world = std::make_unique<engine::World>();
        world->input().SetScreenSize(kWidth, kHeight);
        renderer = &world->AddSystem<engine::Renderer>();
        engine::Scenode& cameraNode = world->CreateNode("Camera");
        cameraNode.setTag(engine::Camera::kMainCameraTag);
        cameraNode.AddComponent<engine::Camera>();
        if (mode != kBare) {
            BuildInterface();
        }
    }
    // Members are destroyed in reverse order, which would take hint, showText and speed before the
    // world. The tutorial manager in that world holds pointers to all three, so the world is let
    // go first.
    ~InterfaceScene() { world.reset(); }

    std::string error;
    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;

private:
    void BuildInterface() {
        engine::Scenode& canvas = world->CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto frames = UiSprites::SwipeHintFrames();
        for (int i = 0; i < 24; ++i) {
            // The anchors are the cell centres of a grid of 4 columns and 6 rows. The integer
            // division i / 4 gives the row: i = 5 falls in column 1, row 1, and lands at (0.375,
            // 0.25).
            engine::Vec2 anchor((i % 4 + 0.5f) / 4.0f, (i / 4 + 0.5f) / 6.0f);
            auto& image =
                AddElement(*world, canvas, anchor, {150, 150}).node().AddComponent<engine::Image>();
            image.color = engine::Color(0.2f, 0.4f, 0.8f, 0.5f);
            // For an odd i, i % 4 is 1 or 3, so frames must hold at least four pictures.
            if (i % 2) {
                image.SetSprite(frames[static_cast<std::size_t>(i % 4)]);
            }
        }
        for (int i = 0; i < 12; ++i) {
            // Twelve rows centred in equal bands, from 0.5 / 12, about 0.04, up to 11.5 / 12,
            // about 0.96.
            auto& text = AddElement(*world, canvas, {0.5f, (i + 0.5f) / 12.0f}, {720, 80})
                             .node()
                             .AddComponent<engine::Text>();
            text.SetText("line " + std::to_string(i));
            text.outlineWidth = _mode == kRimmedWithCover ? 3.0f : 0.0f;
        }
        hint.sprites = frames;
        hint.times.assign(frames.size(), 0.0f);  // a new picture every frame
        hint.text = "SWIPE TO MOVE";
        auto& image = AddElement(*world, canvas, {0.5f, 0.5f}, {240, 160})
                          .node()
                          .AddComponent<engine::Image>();
        engine::Scenode& textGroup = AddElement(*world, canvas, {0.5f, 0.3f}, {720, 80}).node();
        auto& words = AddElement(*world, textGroup, {0.5f, 0.5f}, {720, 80})
                          .node()
                          .AddComponent<engine::Text>();
        auto& manager = canvas.AddComponent<TutorialManager>();
        manager.tutorialColor = engine::Color::White();
        // The manager is handed the addresses of members here, so the scene must stay where it is
        // for as long as its world lives.
        manager.speedMultiplier = &speed;
        manager.isToShowTutorialText = &showText;
        manager.tutorialType = &hint;
        manager.image = &image;
        manager.tutorialTextUI = &words;
        // Show comes once every field of the manager has been filled in.
        manager.Show();
        if (_mode == kRimmedWithCover) {
            words.outlineWidth = 3.0f;
            auto& cover = AddElement(*world, canvas, {0.5f, 0.5f}, {720, 1280})
                              .node()
                              .AddComponent<engine::Image>();
            cover.material = engine::Material::Create("UI/Transition");
            cover.material->SetInt("_Shape", 1);
            cover.material->SetFloat("_Progress", 0.5f);
        }
    }

    static std::string& ContextError() {
        // Kept outside the scenes, so that one failure to create the context is reported by each
        // of them.
        static std::string e;
        return e;
    }
    static engine::GlesOffscreenContext& Context() {
        // Construction of this static ends before the first scene's constructor does, so at exit
        // it is destroyed after the scenes that draw with it.
        static engine::GlesOffscreenContext context;
        // Create is tried again only while no message has been left, so after a reported failure
        // the later scenes reuse that message.
        if (!context.created() && ContextError().empty()) {
            context.Create(kWidth, kHeight, ContextError());
        }
        return context;
    }

    int _mode;
    engine::SharedVar<float> speed{"speed", 1.0f};
    engine::SharedVar<bool> showText{"showText", true};
    TutorialType hint;
};

InterfaceScene& Scene(int mode) {
    // All three scenes are built on the first call, whichever mode is asked for, and then kept.
    // The library may call a benchmark function several times while it settles on an iteration
    // count, and those calls find the scene ready.
    static InterfaceScene bare(InterfaceScene::kBare);
    static InterfaceScene full(InterfaceScene::kInterface);
    static InterfaceScene rimmed(InterfaceScene::kRimmedWithCover);
    InterfaceScene* scenes[] = {&bare, &full, &rimmed};
    return *scenes[mode];
}

void BM_InterfaceFrame(benchmark::State& state) {
    InterfaceScene& scene = Scene(static_cast<int>(state.range(0)));
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    // Half a second of frames (30 / 60) is run first, so that first-use work stays out of the
    // timing and out of the allocation count.
    for (int i = 0; i < 30; ++i) {
        scene.world->Frame(kFrameSeconds);
    }
    // Closes off the warm-up's drawing, so that it is not charged to the first timed frame.
    scene.renderer->device().Finish();
    long frames = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        scene.world->Frame(kFrameSeconds);
        // Inside the loop, so each timed frame includes the finishing of its own drawing and not
        // just its submission.
        scene.renderer->device().Finish();
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    // Draw calls and elements are those of the last frame alone, not averages.
    state.counters["drawCalls"] = scene.renderer->lastFrame().drawCalls;
    state.counters["uiElements"] = scene.renderer->lastFrame().uiElementsDrawn;
}
BENCHMARK(BM_InterfaceFrame)
    ->ArgName("Interface")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
