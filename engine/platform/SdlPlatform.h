#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Touch.h"
#include "engine/platform/TouchTracker.h"

namespace engine {

class Input;

// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, and its mouse and finger
// events turned into the game's touches. Keep it alive longer than anything that draws.
class SdlPlatform {
public:
    struct Options {
        int width = 540;  // portrait, 9:16
        int height = 960;
        std::string title = "Gambit Run";
        bool resizable = true;
        bool vsync = true;
    };

    SdlPlatform() = default;
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window and makes its GL context current.
    bool Create(const Options& options, std::string& error);
    bool created() const { return _window != nullptr; }

    // Once a frame, before the World's frame: reads the pending events, hands this frame's
    // touches (one finger only when multi-touch is off) and the drawable size to `input`.
    // False once the user has asked to close the window.
    bool PumpEvents(Input& input);
    bool quitRequested() const { return _quit; }

    // Shows the frame just drawn.
    void SwapBuffers();
    // The frame drawn but not yet swapped, as a PNG.
    bool WritePng(const std::string& path, std::string& error) const;

    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }

private:
    void HandleEvent(const void* event);
    void RefreshDrawableSize();
    // The small id a platform finger goes by; with `claim` a new finger takes the lowest free one,
    // otherwise an unknown finger reads as -1.
    int PointerId(std::int64_t sdlFinger, bool claim);
    void ReleasePointerId(std::int64_t sdlFinger);
    Vec2 FromWindowPoint(int x, int y) const;

    void* _window = nullptr;
    void* _context = nullptr;
    bool _quit = false;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    std::uint64_t _lastPumpTicks = 0;
    TouchTracker _tracker;
    std::vector<Touch> _touches;
    // Which platform finger owns each small touch id (index); -1 is free.
    std::vector<std::int64_t> _pointerOwners;
};

}  // namespace engine
