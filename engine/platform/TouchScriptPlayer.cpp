/*
 * Feeds scripted finger events into the World's input, at most one per frame. Each frame either
 * plays the next due event, repeats the held finger as stationary, or reports no touch. Play
 * leaves behind the position, finger state and time of last change that Held and the next Play
 * build on.
 */
#include "engine/platform/TouchScriptPlayer.h"

#include <utility>

#include "engine/scene/World.h"

namespace engine {

namespace {
// Real time is a sum of frame times in floats: "time 0.5" at 60 frames a second must still
// fall on frame 30.
constexpr float kTimeTolerance = 1e-4f;

TouchPhase PhaseOf(TouchScript::Action action, Vec2 delta) {
    switch (action) {
        case TouchScript::Action::Down:
            return TouchPhase::Began;
        case TouchScript::Action::Move:
            break;
        case TouchScript::Action::Up:
            return TouchPhase::Ended;
    }
    return delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

Touch Record(Vec2 position, TouchPhase phase, Vec2 delta, float sinceChange) {
    Touch touch;
    touch.position = position;
    touch.rawPosition = position;
    touch.phase = phase;
    touch.fingerId = 0;
    touch.tapCount = 1;
    touch.deltaPosition = delta;
    touch.deltaTime = sinceChange;
    return touch;
}
}  // namespace

TouchScriptPlayer::TouchScriptPlayer(TouchScript script) : _script(std::move(script)) {
    _touches.reserve(1);
}

void TouchScriptPlayer::OnFrameBegin(World& world) {
    const Time& time = world.time();
    const float now = time.realtimeSinceStartup();
    _touches.clear();
    // Two events due in the same frame play in successive frames, so a Down and an Up at the same
    // time still give a Began frame and then an Ended one.
    if (!finished() && IsDue(_script.events()[_next], time)) {
        _touches.push_back(Play(_script.events()[_next++], now));
    } else if (_fingerDown) {
        _touches.push_back(Held(now));
    }
    world.input().SetTouches(_touches);
}

bool TouchScriptPlayer::IsDue(const TouchScript::Event& event, const Time& time) const {
    if (event.clock == TouchScript::Clock::Frame) {
        return time.frameCount() >= event.frame;
    }
    // If thirty steps of 1/60 add up to 0.49999, adding 0.0001 gives 0.50009, which passes 0.5 on
    // that frame.
    return time.realtimeSinceStartup() + kTimeTolerance >= event.time;
}

Touch TouchScriptPlayer::Play(const TouchScript::Event& event, float now) {
    const bool landing = event.action == TouchScript::Action::Down;
    // Must be taken before `_position` is overwritten below; a landing has no earlier point to
    // measure from.
    const Vec2 delta = landing ? Vec2{} : event.position - _position;
    const float sinceChange = landing ? 0.0f : now - _lastChange;
    const Touch touch = Record(event.position, PhaseOf(event.action, delta), delta, sinceChange);
    // A move to the same spot leaves the clock running, so deltaTime keeps growing as it does in
    // Held.
    if (landing || delta != Vec2{}) {
        _lastChange = now;
    }
    _fingerDown = event.action != TouchScript::Action::Up;
    _position = event.position;
    return touch;
}

Touch TouchScriptPlayer::Held(float now) const {
    return Record(_position, TouchPhase::Stationary, Vec2{}, now - _lastChange);
}

}  // namespace engine
