#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/scene/WorldSystem.h"
#include "tools/TouchScript.h"

namespace engine {
class Time;
}

// Plays a touch script into the World's input at the start of every frame, as a device would
// report one finger (id 0, one tap): Began in the frame it lands, Moved in a frame it slides
// (Stationary when a move leaves it where it was), Stationary while it is held, Ended in the
// frame it lifts, then no touch. The phases come from the same tracker the window's pointer
// uses, so a scripted finger and a real one read alike (deltaTime: real time since the finger
// last changed, this frame included).
class TouchScriptPlayer : public engine::WorldSystem {
public:
    explicit TouchScriptPlayer(TouchScript script);

    void OnFrameBegin(engine::World& world) override;

    // Every event has been played.
    bool finished() const { return _next == _script.events().size(); }

private:
    bool IsDue(const TouchScript::Event& event, const engine::Time& time) const;
    void Play(const TouchScript::Event& event);

    TouchScript _script;
    std::size_t _next = 0;
    engine::TouchTracker _tracker;
    std::vector<engine::Touch> _touches;
};
