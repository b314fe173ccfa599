#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// Turns drags into four-way swipes, announced with their unit direction.
class SwipeDetector : public engine::Behaviour {
public:
    engine::Vec2 fingerDownPos;
    engine::Vec2 fingerUpPos;
    bool detectSwipeAfterRelease = false;
    float SWIPE_THRESHOLD = 20.0f;
    // Optional: without it swipes are still measured, only not announced.
    engine::EventChannel<engine::Vec2>* onSwipe = nullptr;

protected:
    void OnUpdate() override;

private:
    void DetectSwipe();
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeLeft();
    void OnSwipeRight();
    void Announce(engine::Vec2 direction);
    float HorizontalMoveValue() const;
    float VerticalMoveValue() const;
};
