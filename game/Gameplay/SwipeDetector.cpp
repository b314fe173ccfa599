/*
 * Measures how far a touch has moved and turns a long enough stretch into an up, down, left or
 * right swipe. fingerUpPos holds where the stretch started and fingerDownPos the latest position,
 * so their difference is the drag.
 */
#include "game/Gameplay/SwipeDetector.h"

#include <cmath>

#include "game/Gameplay/InputHelper.h"

void SwipeDetector::OnUpdate() {
    for (const engine::Touch& touch : InputHelper::GetTouches(world())) {
        if (touch.phase == engine::TouchPhase::Began) {
            // Both points start equal, so a touch that has not moved measures zero.
            fingerUpPos = touch.position;
            fingerDownPos = touch.position;
        }
        if (!detectSwipeAfterRelease && touch.phase == engine::TouchPhase::Moved) {
            fingerDownPos = touch.position;
            DetectSwipe();
        }
        // If moves were measured too, the release covers just what is left since the last reported
        // swipe.
        if (touch.phase == engine::TouchPhase::Ended) {
            fingerDownPos = touch.position;
            DetectSwipe();
        }
    }
}

void SwipeDetector::DetectSwipe() {
    const float vertical = VerticalMoveValue();
    const float horizontal = HorizontalMoveValue();
    // The larger axis decides: at a threshold of 20, a drag of 30 up and 10 right is a swipe up,
    // while an exact diagonal of 30 by 30 matches neither branch.
    if (vertical > SWIPE_THRESHOLD && vertical > horizontal) {
        const float dy = fingerDownPos.y - fingerUpPos.y;
        if (dy > 0.0f) {
            OnSwipeUp();
        } else if (dy < 0.0f) {
            OnSwipeDown();
        }
        // A long drag thus reports one swipe per stretch past the threshold.
        fingerUpPos = fingerDownPos;
    } else if (horizontal > SWIPE_THRESHOLD && horizontal > vertical) {
        const float dx = fingerDownPos.x - fingerUpPos.x;
        if (dx > 0.0f) {
            OnSwipeRight();
        } else if (dx < 0.0f) {
            OnSwipeLeft();
        }
        fingerUpPos = fingerDownPos;
    }
}

void SwipeDetector::OnSwipeUp() {
    Announce({0.0f, 1.0f});
}

void SwipeDetector::OnSwipeDown() {
    Announce({0.0f, -1.0f});
}

void SwipeDetector::OnSwipeLeft() {
    Announce({-1.0f, 0.0f});
}

void SwipeDetector::OnSwipeRight() {
    Announce({1.0f, 0.0f});
}

void SwipeDetector::Announce(engine::Vec2 direction) {
    if (onSwipe) {
        onSwipe->Raise(direction);
    }
}

float SwipeDetector::HorizontalMoveValue() const {
    return std::fabs(fingerDownPos.x - fingerUpPos.x);
}

float SwipeDetector::VerticalMoveValue() const {
    return std::fabs(fingerDownPos.y - fingerUpPos.y);
}
