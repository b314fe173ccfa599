/*
 * Slows the world's clock for a stretch of real time, with at most one restore routine pending.
 */
#include "game/Composition/SlowMotion.h"

#include "engine/scene/World.h"

namespace {
constexpr float kNormalScale = 1.0f;
}  // namespace

void SlowMotion::Play(float scale, float realSeconds) {
    engine::Time& time = world().time();
    // A stopped clock stays stopped.
    if (time.timeScale() == 0.0f) {
        return;
    }
    // Otherwise the earlier routine could end this slowdown early.
    Stop();
    _scale = scale;
    time.setTimeScale(scale);
    _routine = StartRoutine(RestoreAfter(realSeconds));
}

void SlowMotion::Stop() {
    if (_routine == 0) {
        return;
    }
    StopRoutine(_routine);
    _routine = 0;
    HandBack();
}

engine::Routine SlowMotion::RestoreAfter(float realSeconds) {
    co_await engine::WaitRealSeconds{realSeconds};
    _routine = 0;
    HandBack();
}

void SlowMotion::HandBack() {
    engine::Time& time = world().time();
    // A scale set by other code meanwhile is left alone.
    if (time.timeScale() == _scale) {
        time.setTimeScale(kNormalScale);
    }
}
