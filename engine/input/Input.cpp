/*
 * Rebuilds the touch list in the order given, stopping after one when multi-touch is off.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::SetTouches(const std::vector<Touch>& touches) {
    _touches.clear();
    for (const Touch& touch : touches) {
        _touches.push_back(touch);
        if (!_multiTouchEnabled) {
            break;
        }
    }
}

}  // namespace engine
