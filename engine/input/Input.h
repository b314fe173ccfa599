#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/DeskInput.h"
#include "engine/input/Touch.h"

namespace engine {

// This frame's touches and the screen they land on. A platform back end (the SDL window or a
// touch script) refreshes it at the start of every frame.
class Input {
public:
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // True in the frame the primary pointer (the first finger, or the mouse) went down.
    bool PointerWentDown() const {
        return !_touches.empty() && _touches.front().phase == TouchPhase::Began;
    }

    bool multiTouchEnabled() const { return _multiTouchEnabled; }
    void setMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }

    // The mouse and keyboard beyond the touch; empty where there are none (phones, scripts).
    const DeskInput& desk() const { return _desk; }
    void SetDesk(const DeskInput& desk) { _desk = desk; }

    // Replaces this frame's touches; with multi-touch off only the first finger is kept.
    void SetTouches(const std::vector<Touch>& touches);
    void ClearTouches() { _touches.clear(); }

private:
    std::vector<Touch> _touches;
    DeskInput _desk;
    bool _multiTouchEnabled = true;
    int _screenWidth = 540;
    int _screenHeight = 960;
};

}  // namespace engine
