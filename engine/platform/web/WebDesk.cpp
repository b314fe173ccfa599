#include "engine/platform/web/WebDesk.h"

#include <emscripten/html5.h>

#include <cctype>
#include <cstring>

namespace engine {

namespace {

constexpr int kRightButton = 2;
// A notch of a mouse wheel is about this far in the browser's pixel and line modes.
constexpr float kPixelsPerNotch = 100.0f;
constexpr float kLinesPerNotch = 3.0f;

// The key as the desktop reports it: letters lower case, named keys by their codes, 0 for the
// keys the game has no use for.
int KeyCode(const EmscriptenKeyboardEvent& event) {
    if (std::strlen(event.key) == 1) {
        const auto letter = static_cast<unsigned char>(event.key[0]);
        return letter < 128 ? std::tolower(letter) : 0;
    }
    if (std::strcmp(event.key, "Escape") == 0) {
        return DeskInput::kEscape;
    }
    if (std::strcmp(event.key, "Delete") == 0) {
        return DeskInput::kDelete;
    }
    if (std::strcmp(event.key, "Backspace") == 0) {
        return DeskInput::kBackspace;
    }
    return 0;
}

}  // namespace

WebDesk::WebDesk() {
    _css.keys.reserve(8);
    _drawn.keys.reserve(8);
}

bool WebDesk::Key(const void* raw) {
    const auto& event = *static_cast<const EmscriptenKeyboardEvent*>(raw);
    const int key = KeyCode(event);
    if (key == 0) {
        return false;
    }
    const bool control = event.ctrlKey != 0 || event.metaKey != 0;
    _css.keys.push_back({key, control, event.shiftKey != 0});
    // The browser's own meaning of these (save the page, go back) would take the user away.
    return (control && (key == 's' || key == 'z')) || key == DeskInput::kBackspace;
}

bool WebDesk::Wheel(const void* raw) {
    const auto& event = *static_cast<const EmscriptenWheelEvent*>(raw);
    const auto delta = static_cast<float>(event.deltaY);
    const float notches = event.deltaMode == DOM_DELTA_PIXEL  ? delta / kPixelsPerNotch
                          : event.deltaMode == DOM_DELTA_LINE ? delta / kLinesPerNotch
                                                              : delta;
    // The browser counts towards the user as positive; the game counts away from them.
    _css.wheel -= notches;
    return true;
}

void WebDesk::Mouse(int eventType, const void* raw, Vec2 cssPoint) {
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(raw);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE && _css.rightHeld) {
        _css.rightDrag = _css.rightDrag + (cssPoint - _css.pointer);
    }
    _css.pointer = cssPoint;
    _css.pointerSeen = true;
    if (event.button == kRightButton && eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        _css.rightHeld = true;
    } else if ((event.button == kRightButton && eventType == EMSCRIPTEN_EVENT_MOUSEUP) ||
               eventType == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        _css.rightHeld = false;
    }
}

const DeskInput& WebDesk::TakeFrame(float drawnPerCssX, float drawnPerCssY) {
    const auto scaled = [=](Vec2 v) { return Vec2{v.x * drawnPerCssX, v.y * drawnPerCssY}; };
    _drawn.pointer = scaled(_css.pointer);
    _drawn.pointerSeen = _css.pointerSeen;
    _drawn.wheel = _css.wheel;
    _drawn.rightHeld = _css.rightHeld;
    _drawn.rightDrag = scaled(_css.rightDrag);
    _drawn.keys.assign(_css.keys.begin(), _css.keys.end());
    _css.NextFrame();
    return _drawn;
}

}  // namespace engine
