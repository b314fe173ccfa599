#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/PointerIds.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/platform/DynamicResolution.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebDesk.h"

namespace engine {

// The browser's page: a WebGL 2 context on the page's #canvas, sized to its CSS box at the
// device's pixel ratio (the page lays the box out) times the share of pixels a slow device can
// afford (DynamicResolution; the page may fix it), its touch and mouse events turned into the
// game's touches, frames from the browser's animation frames, and visibility reported so that
// a hidden tab can hold the game. Its keyboard and wheel reach the game as a desk's.
class WebPlatform : public Platform {
public:
    WebPlatform() = default;
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool Create(const Options& options, std::string& error) override;
    void Run(Input& input, FrameCall frame) override;
    void SetHiddenCall(HiddenCall call) override { _hiddenCall = std::move(call); }
    void PersistFiles() override;
    LineCall EventLineSink() override;
    void OfferFile(const std::string& path) override;
    void SetFileOpenedCall(FileCall call) override { _fileOpenedCall = std::move(call); }
    bool WritePng(const std::string& path, std::string& error) const override;

    // The browser's callbacks land here; public only so that they can reach it.
    void FrameFromBrowser();
    void TouchEvent(int eventType, const void* event);
    void MouseEvent(int eventType, const void* event);
    void SetHidden(bool hidden);
    void RefreshCanvasSize();
    void CancelTouches();
    bool KeyEvent(const void* event) { return _desk.Key(event); }
    bool WheelEvent(const void* event) { return _desk.Wheel(event); }
    void FileOpened(const std::string& path);

private:
    Vec2 FromPagePoint(long x, long y) const;
    Vec2 DrawnPerCss() const;
    void ToDrawnPixels(std::vector<Touch>& touches) const;
    void ListenToPage();

    std::intptr_t _context = 0;
    double _cssWidth = 1.0;
    double _cssHeight = 1.0;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    bool _fixedStep = false;
    double _drawnScale = 1.0;
    DynamicResolution _resolution{{}};
    double _lastFrameMs = 0.0;
    long _frames = 0;
    bool _hidden = false;
    Input* _input = nullptr;
    FrameCall _frame;
    HiddenCall _hiddenCall;
    FileCall _fileOpenedCall;
    WebDesk _desk;
    TouchTracker _tracker;
    std::vector<Touch> _touches;
    PointerIds _pointerIds;
};

}  // namespace engine
