#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// What a desk's mouse and keyboard gave in one frame beyond the left button, which reaches the
// game as a touch: where the pointer is, the wheel, the right button's drag, the keys pressed.
// Positions are screen pixels from the bottom-left corner, like touches.
struct DeskInput {
    // Keys are their ASCII codes: letters lower case, digits, punctuation as typed without
    // shift, and these.
    static constexpr int kBackspace = 8;
    static constexpr int kEscape = 27;
    static constexpr int kDelete = 127;

    struct KeyPress {
        int key = 0;
        bool control = false;
        bool shift = false;
    };

    Vec2 pointer;
    bool pointerSeen = false;
    // Notches turned away from the user: positive to zoom in.
    float wheel = 0.0f;
    bool rightHeld = false;
    Vec2 rightDrag;
    std::vector<KeyPress> keys;

    // Forgets what belonged to the frame gone, keeping where the pointer is and what is held.
    void NextFrame() {
        wheel = 0.0f;
        rightDrag = {};
        keys.clear();
    }
};

}  // namespace engine
