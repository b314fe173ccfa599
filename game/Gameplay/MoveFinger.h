#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// Measures how far the first finger has been dragged since it went down, scaled so that the
// same share of the screen's width gives the same value on every screen.
class MoveFinger : public engine::Behaviour {
public:
    float dead = 0.001f;
    float sensitivity = 1.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    engine::Vec2 fingerPos;
    engine::Vec2 fingerInitialPos;
    // Must be set: a touch going down is announced on it.
    engine::EventChannel<>* onStartMove = nullptr;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void CalculeSensitivity();
    void DetectMove();
    float HorizontalMoveValue() const;
    float VerticalMoveValue() const;
    float ScreenWidth();

    float _sensitivity = 0.0f;
    float initialScreenWidth = 0.0f;
};
