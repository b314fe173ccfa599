#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realSeconds) {
    _unscaledDeltaTime = realSeconds;
    _deltaTime = realSeconds * _timeScale;
    _time += _deltaTime;
    _realTime += realSeconds;
    ++_frameCount;
}

}  // namespace engine
