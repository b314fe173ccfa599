#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"

// Builds a touch record field by field, for simulated input. Nothing in play makes one.
class TouchCreator {
public:
    float deltaTime() const { return touch.deltaTime; }
    void setDeltaTime(float value) { touch.deltaTime = value; }
    int tapCount() const { return touch.tapCount; }
    void setTapCount(int value) { touch.tapCount = value; }
    engine::TouchPhase phase() const { return touch.phase; }
    void setPhase(engine::TouchPhase value) { touch.phase = value; }
    engine::Vec2 deltaPosition() const { return touch.deltaPosition; }
    void setDeltaPosition(engine::Vec2 value) { touch.deltaPosition = value; }
    int fingerId() const { return touch.fingerId; }
    void setFingerId(int value) { touch.fingerId = value; }
    engine::Vec2 position() const { return touch.position; }
    void setPosition(engine::Vec2 value) { touch.position = value; }
    engine::Vec2 rawPosition() const { return touch.rawPosition; }
    void setRawPosition(engine::Vec2 value) { touch.rawPosition = value; }

    // A copy, so the builder can go on changing its record.
    engine::Touch Create() const { return touch; }

    // Every field zero; phase zero is Began.
    engine::Touch touch{};
};
