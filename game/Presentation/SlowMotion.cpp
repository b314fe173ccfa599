#include "game/Presentation/SlowMotion.h"

#include "engine/scene/World.h"

namespace {
constexpr float kNormalScale = 1.0f;
}  // namespace

void SlowMotion::Play(float scale, float realSeconds) {
    engine::Time& time = world().time();
    if (time.timeScale() == 0.0f) {
        return;
    }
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
    // Compared with the scale asked for, not the one in force: a pause or a hidden window
    // holding time meanwhile must not keep the slow motion alive after they let go.
    if (time.requestedTimeScale() == _scale) {
        time.setTimeScale(kNormalScale);
    }
}
