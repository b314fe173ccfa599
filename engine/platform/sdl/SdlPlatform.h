#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/DeskInput.h"
#include "engine/input/PointerIds.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/platform/DynamicResolution.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameFence.h"

namespace engine {

// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, and its mouse and finger
// events turned into the game's touches. Where frames come late (a software GL) the world is
// drawn at a share of the window's pixels (DynamicResolution); touches and the screen size stay
// in the window's own pixels whatever that share.
class SdlPlatform : public Platform {
public:
    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Create(const Options& options, std::string& error) override;
    bool created() const { return _window != nullptr; }
    // What Create says when SDL finds no display to open a window on.
    static constexpr const char* kNoDisplay = "no display: use --headless, or run under xvfb-run";

    // Pumps events, calls `frame` and swaps, at the display's rate: waiting where the swap does
    // not, and with at most one frame in the driver.
    void Run(Input& input, FrameCall frame) override;
    void SetHiddenCall(HiddenCall call) override { _hiddenCall = std::move(call); }

    // Once a frame, before the World's frame: reads the pending events, hands this frame's
    // touches (one finger only when multi-touch is off) and the drawable size to `input`.
    // False once the user has asked to close the window.
    bool PumpEvents(Input& input);
    bool quitRequested() const { return _quit; }

    float sceneScale() const override { return _resolution.scale(); }

    // Shows the frame just drawn, once the one before it is done.
    void SwapBuffers();
    // The frame drawn but not yet swapped, as a PNG.
    bool WritePng(const std::string& path, std::string& error) const override;

    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }

private:
    void HandleEvent(const void* event);
    void HandleDeskEvent(const void* event);
    void RefreshDrawableSize();
    void SetHidden(bool hidden);
    Vec2 FromWindowPoint(int x, int y) const;

    void* _window = nullptr;
    void* _context = nullptr;
    std::optional<FrameFence> _fence;
    bool _quit = false;
    HiddenCall _hiddenCall;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    std::uint64_t _lastPumpTicks = 0;
    TouchTracker _tracker;
    std::vector<Touch> _touches;
    PointerIds _pointerIds;
    DeskInput _desk;
    DynamicResolution _resolution{{}};
};

}  // namespace engine
