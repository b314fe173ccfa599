/*
 * Steps the clocks once per frame and keeps the holds as bits of one mask.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realSeconds) {
    _unscaledDeltaTime = realSeconds;
    _deltaTime = realSeconds * timeScale();
    _time += _deltaTime;
    _realTime += realSeconds;
    ++_frameCount;
}

void Time::setHeld(TimeHold hold, bool held) {
    // With both holds taken the mask is 3; giving back Menu leaves 2, still held.
    const auto bit = static_cast<unsigned>(hold);
    _holds = held ? (_holds | bit) : (_holds & ~bit);
}

}  // namespace engine
