#include "game/Gameplay/MoveFinger.h"

#include <cmath>

#include "engine/scene/World.h"
#include "game/Gameplay/InputHelper.h"

namespace {
// A drag of this many pixels on a screen of the reference width gives a move value of 1.
constexpr float kPixelsPerUnit = 140.0f;
constexpr float kReferenceScreenWidth = 720.0f;
}  // namespace

void MoveFinger::OnStart() {
    CalculeSensitivity();
}

void MoveFinger::OnUpdate() {
    // The screen can turn, or a browser draw fewer pixels, under a held finger: the drag so far
    // keeps its share of the screen, so the piece does not jump, and it goes on at the new width.
    if (ScreenWidth() != initialScreenWidth) {
        if (initialScreenWidth > 0.0f) {
            fingerInitialPos = fingerInitialPos * (ScreenWidth() / initialScreenWidth);
        }
        CalculeSensitivity();
    }
    if (InputHelper::GetTouches(world()).empty()) {
        posX = 0.0f;
        posY = 0.0f;
    } else {
        const engine::Touch& touch = InputHelper::GetTouches(world()).front();
        if (touch.phase == engine::TouchPhase::Began) {
            onStartMove->Raise();
            fingerInitialPos = touch.position;
        }
        fingerPos = touch.position;
        DetectMove();
    }
}

void MoveFinger::CalculeSensitivity() {
    initialScreenWidth = ScreenWidth();
    _sensitivity = sensitivity * kPixelsPerUnit * initialScreenWidth / kReferenceScreenWidth;
}

void MoveFinger::DetectMove() {
    // Inside the dead zone a value keeps what it had, so a finger drifting back to where it
    // went down does not snap the piece home.
    if (VerticalMoveValue() > dead) {
        posY = (fingerPos.y - fingerInitialPos.y) / _sensitivity;
    }
    if (HorizontalMoveValue() > dead) {
        posX = (fingerPos.x - fingerInitialPos.x) / _sensitivity;
    }
}

float MoveFinger::HorizontalMoveValue() const {
    return std::fabs(fingerPos.x - fingerInitialPos.x);
}

float MoveFinger::VerticalMoveValue() const {
    return std::fabs(fingerPos.y - fingerInitialPos.y);
}

float MoveFinger::ScreenWidth() {
    return static_cast<float>(world().input().screenWidth());
}
