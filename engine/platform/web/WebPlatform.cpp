#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"

// clang-format off
EM_JS(void, gambit_publish_event, (const char* text), {
    var line = UTF8ToString(text);
    console.log(line);
    (window.gambitEvents = window.gambitEvents || []).push(JSON.parse(line));
});

// The page may fix the share of pixels drawn (its "scale" query parameter); 0 lets the game
// choose. Anything outside (0, 1] is not a scale and leaves the choice to the game.
EM_JS(double, gambit_fixed_render_scale, (), {
    var scale = Number(Module.gambitFixedScale);
    return scale > 0 && scale <= 1 ? scale : 0;
});

// The share is held in single precision; the page is told the decimal it stands for (0.6, not
// 0.6000000238).
EM_JS(void, gambit_show_render_scale, (double scale), {
    window.gambitRenderScale = Number(scale.toPrecision(7));
});

// The file goes to the user as a download under its own name.
EM_JS(void, gambit_offer_file, (const char* path), {
    var name = UTF8ToString(path);
    var bytes = FS.readFile(name);
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/json"}));
    link.download = name.split("/").pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});

// The page's ?fixedstep=1: every frame is 1/60 s of game time, as in a headless run.
EM_JS(bool, gambit_fixed_step, (), {
    return !!Module.gambitFixedStep;
});
// clang-format on

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// The mouse is one more finger; touch identifiers are small non-negative numbers.
constexpr std::int64_t kMouseFinger = -2;
constexpr float kFixedStepSeconds = 1.0f / 60.0f;

WebPlatform& From(void* userData) {
    return *static_cast<WebPlatform*>(userData);
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* userData) {
    From(userData).TouchEvent(eventType, event);
    return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* userData) {
    From(userData).MouseEvent(eventType, event);
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* userData) {
    return From(userData).KeyEvent(event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* userData) {
    return From(userData).WheelEvent(event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    From(userData).RefreshCanvasSize();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    From(userData).SetHidden(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* userData) {
    From(userData).CancelTouches();
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* userData) {
    From(userData).SetHidden(true);
    return nullptr;  // no "leave this page?" question
}

void OnFrame(void* userData) {
    From(userData).FrameFromBrowser();
}

// The page's pagehide, and the files the page puts into the file system, have no callback of
// Emscripten's own; the page calls in here.
WebPlatform* pageTarget = nullptr;

}  // namespace
}  // namespace engine

// A phone's browser may drop a page it has hidden without any other word: what is pending is
// saved now.
extern "C" EMSCRIPTEN_KEEPALIVE void gambit_page_hidden() {
    if (engine::pageTarget) {
        engine::pageTarget->SetHidden(true);
    }
}

// The page's file picker or a drop has written a file at this path.
extern "C" EMSCRIPTEN_KEEPALIVE void gambit_file_opened(const char* path) {
    if (engine::pageTarget) {
        engine::pageTarget->FileOpened(path);
    }
}

namespace engine {

std::unique_ptr<Platform> Platform::Make() {
    return std::make_unique<WebPlatform>();
}

WebPlatform::~WebPlatform() {
    if (pageTarget == this) {
        pageTarget = nullptr;
    }
    if (_context) {
        emscripten_webgl_destroy_context(_context);
    }
}

bool WebPlatform::Create(const Options&, std::string& error) {
    if (_context) {
        error = "the canvas is already in use";
        return false;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;  // WebGL 2 is OpenGL ES 3.0
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Phones draw at their pixel ratio, where the edges are already fine; multisampling would
    // cost a low-end phone its frame rate.
    attributes.antialias = EM_FALSE;
    _context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (_context <= 0) {
        error = "this browser offers no WebGL 2 context";
        _context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    _fixedStep = gambit_fixed_step();
    // Never fewer canvas pixels than the page's own: below that the picture only gets blurred.
    // Down to there, a phone at three device pixels a CSS pixel keeps more of its frame rate
    // with less than half of each side: the softer picture still has a canvas pixel for each
    // of the page's.
    const double pagePixels = 1.0 / std::max(emscripten_get_device_pixel_ratio(), 1.0);
    _resolution =
        DynamicResolution({.minimumScale = static_cast<float>(pagePixels),
                           .fixedScale = static_cast<float>(gambit_fixed_render_scale())});
    RefreshCanvasSize();
    ListenToPage();
    return true;
}

void WebPlatform::ListenToPage() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    pageTarget = this;
    EM_ASM({
        window.addEventListener(
            "pagehide", function() { Module._gambit_page_hidden(); });
    });
}

void WebPlatform::Run(Input& input, FrameCall frame) {
    _input = &input;
    _frame = std::move(frame);
    _lastFrameMs = emscripten_get_now();
    // The page tells a refusal (main returning) from a run by this.
    EM_ASM({ Module.gambitRunning = true; });
    // 0: at the browser's animation frames; true: this call does not return.
    emscripten_set_main_loop_arg(OnFrame, this, 0, EM_TRUE);
}

void WebPlatform::FrameFromBrowser() {
    const double now = emscripten_get_now();
    const float realSeconds = static_cast<float>((now - _lastFrameMs) / 1000.0);
    _lastFrameMs = now;
    // The next judgement waits until the last one is on the screen (it waits for a finger to
    // lift), or frames at the old scale would push the scale on past what they were judged at.
    if (_resolution.scale() == _drawnScale) {
        _resolution.AddFrame(realSeconds);
    }
    if (_resolution.scale() != _drawnScale) {
        RefreshCanvasSize();
    }
    const float seconds = _fixedStep ? kFixedStepSeconds : realSeconds;
    _tracker.BuildFrame(seconds, _touches);
    ToDrawnPixels(_touches);
    _input->SetTouches(_touches);
    const Vec2 drawnPerCss = DrawnPerCss();
    _input->SetDesk(_desk.TakeFrame(drawnPerCss.x, drawnPerCss.y));
    _input->SetScreenSize(_drawableWidth, _drawableHeight);
    if (!_frame(seconds)) {
        emscripten_cancel_main_loop();
        return;
    }
    if (++_frames == 1) {
        // The page takes its loading screen down and notes the time of the first frame.
        EM_ASM({
            if (Module.onFirstFrame)
                Module.onFirstFrame();
        });
    }
}

void WebPlatform::TouchEvent(int eventType, const void* raw) {
    const auto& event = *static_cast<const EmscriptenTouchEvent*>(raw);
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        if (!point.isChanged) {
            continue;
        }
        const Vec2 position = FromPagePoint(point.targetX, point.targetY);
        const auto finger = static_cast<std::int64_t>(point.identifier);
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
            _tracker.PointerDown(_pointerIds.Id(finger, true), position);
        } else if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            _tracker.PointerMoved(_pointerIds.Id(finger, false), position);
        } else {
            _tracker.PointerUp(_pointerIds.Id(finger, false), position);
            _pointerIds.Release(finger);
        }
    }
}

void WebPlatform::MouseEvent(int eventType, const void* raw) {
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(raw);
    const Vec2 position = FromPagePoint(event.targetX, event.targetY);
    _desk.Mouse(eventType, raw, position);
    const bool leftHeld = (event.buttons & 1) != 0;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && event.button == 0) {
        _tracker.PointerDown(_pointerIds.Id(kMouseFinger, true), position);
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE && leftHeld) {
        _tracker.PointerMoved(_pointerIds.Id(kMouseFinger, false), position);
    } else if ((eventType == EMSCRIPTEN_EVENT_MOUSEUP && event.button == 0) ||
               eventType == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        // Leaving the canvas lets go, or a release outside it would leave the finger down.
        _tracker.PointerUp(_pointerIds.Id(kMouseFinger, false), position);
        _pointerIds.Release(kMouseFinger);
    }
}

void WebPlatform::SetHidden(bool hidden) {
    if (hidden == _hidden) {
        return;
    }
    _hidden = hidden;
    if (hidden) {
        CancelTouches();
        _resolution.ForgetFrames();
    }
    if (_hiddenCall) {
        _hiddenCall(hidden);
    }
}

void WebPlatform::CancelTouches() {
    _tracker.CancelAll();
    _pointerIds.ReleaseAll();
}

void WebPlatform::RefreshCanvasSize() {
    emscripten_get_element_css_size(kCanvas, &_cssWidth, &_cssHeight);
    _cssWidth = std::max(_cssWidth, 1.0);
    _cssHeight = std::max(_cssHeight, 1.0);
    _drawnScale = _resolution.scale();
    const double ratio = emscripten_get_device_pixel_ratio() * _drawnScale;
    _drawableWidth = std::max(1, static_cast<int>(std::lround(_cssWidth * ratio)));
    _drawableHeight = std::max(1, static_cast<int>(std::lround(_cssHeight * ratio)));
    emscripten_set_canvas_element_size(kCanvas, _drawableWidth, _drawableHeight);
    gambit_show_render_scale(_drawnScale);
}

// Fingers are followed in the page's CSS pixels, which stay put when the drawing's size
// changes under a held finger; each frame hands them out in the pixels drawn that frame.
Vec2 WebPlatform::FromPagePoint(long x, long y) const {
    return {static_cast<float>(x), static_cast<float>(_cssHeight) - static_cast<float>(y)};
}

Vec2 WebPlatform::DrawnPerCss() const {
    return {static_cast<float>(_drawableWidth / _cssWidth),
            static_cast<float>(_drawableHeight / _cssHeight)};
}

void WebPlatform::ToDrawnPixels(std::vector<Touch>& touches) const {
    const Vec2 s = DrawnPerCss();
    const auto scaled = [s](Vec2 v) { return Vec2{v.x * s.x, v.y * s.y}; };
    for (Touch& touch : touches) {
        touch.position = scaled(touch.position);
        touch.rawPosition = scaled(touch.rawPosition);
        touch.deltaPosition = scaled(touch.deltaPosition);
    }
}

void WebPlatform::PersistFiles() {
    EM_ASM({
        if (Module.gambitPersist)
            Module.gambitPersist();
    });
}

void WebPlatform::OfferFile(const std::string& path) {
    gambit_offer_file(path.c_str());
}

void WebPlatform::FileOpened(const std::string& path) {
    if (_fileOpenedCall) {
        _fileOpenedCall(path);
    }
}

Platform::LineCall WebPlatform::EventLineSink() {
    return [](const std::string& line) { gambit_publish_event(line.c_str()); };
}

bool WebPlatform::WritePng(const std::string&, std::string& error) const {
    error = "in the browser the page takes the pictures (a screenshot of the canvas)";
    return false;
}

}  // namespace engine
