/*
 * Feeds a parsed script to the world's input one frame at a time: the next event, once due, goes
 * to the tracker, whose state then becomes that frame's touches. `_next` is the one cursor over
 * both clocks, so an event that isn't due yet holds back those after it.
 */
#include "tools/TouchScriptPlayer.h"

#include <utility>

#include "engine/scene/World.h"

namespace {
// Real time is a sum of frame times in floats: "time 0.5" at 60 frames a second must still
// fall on frame 30.
constexpr float kTimeTolerance = 1e-4f;
// The script plays one finger.
constexpr int kFinger = 0;
}  // namespace

TouchScriptPlayer::TouchScriptPlayer(TouchScript script) : _script(std::move(script)) {
    _touches.reserve(1);
}

void TouchScriptPlayer::OnFrameBegin(engine::World& world) {
    const engine::Time& time = world.time();
    if (!finished() && IsDue(_script.events()[_next], time)) {
        Play(_script.events()[_next++]);
    }
    // Runs even without an event, so a held finger is still reported.
    _tracker.BuildFrame(time.unscaledDeltaTime(), _touches);
    world.input().SetTouches(_touches);
}

bool TouchScriptPlayer::IsDue(const TouchScript::Event& event, const engine::Time& time) const {
    if (event.clock == TouchScript::Clock::Frame) {
        // `>=` keeps a delayed event due: of two events for frame 30, the second plays in frame
        // 31.
        return time.frameCount() >= event.frame;
    }
    return time.realtimeSinceStartup() + kTimeTolerance >= event.time;
}

void TouchScriptPlayer::Play(const TouchScript::Event& event) {
    switch (event.action) {
        case TouchScript::Action::Down:
            _tracker.PointerDown(kFinger, event.position);
            break;
        case TouchScript::Action::Move:
            _tracker.PointerMoved(kFinger, event.position);
            break;
        case TouchScript::Action::Up:
            _tracker.PointerUp(kFinger, event.position);
            break;
    }
}
