#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/platform/Touch.h"
#include "engine/platform/TouchScript.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Time;

// Plays a touch script into the World's input at the start of every frame, as a device would
// report one finger (id 0, one tap): Began in the frame it lands, Moved in a frame it slides
// (Stationary when a move leaves it where it was), Stationary while it is held, Ended in the
// frame it lifts, then no touch. deltaPosition is the move since the last frame; deltaTime is
// the real time since the finger last changed.
class TouchScriptPlayer : public WorldSystem {
public:
    explicit TouchScriptPlayer(TouchScript script);

    void OnFrameBegin(World& world) override;

    // Every event has been played.
    bool finished() const { return _next == _script.events().size(); }

private:
    bool IsDue(const TouchScript::Event& event, const Time& time) const;
    Touch Play(const TouchScript::Event& event, float now);
    Touch Held(float now) const;

    TouchScript _script;
    std::size_t _next = 0;
    bool _fingerDown = false;
    Vec2 _position;
    float _lastChange = 0.0f;
    std::vector<Touch> _touches;
};

}  // namespace engine
