#include "game/Gameplay/PlayerMovement.h"

#include "engine/scene/World.h"
#include "game/Gameplay/MoveFinger.h"
#include "game/Gameplay/PiecesFollowManager.h"

namespace {
// Share of the remaining sideways gap closed each frame.
constexpr float kSteerFactor = 0.1f;
// Keeps the crowd's outer pieces off the very edge of the band.
constexpr float kCrowdMargin = 0.25f;

// Tests the lower bound first, so a range turned inside out (a crowd wider than the track)
// pins the value to one of its ends instead of failing.
float ClampLowFirst(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

void SteerLocalX(engine::Transform& target, float x) {
    const engine::Vec3 current = target.localPosition();
    target.setLocalPosition(engine::Vec3::Lerp(current, {x, current.y, current.z}, kSteerFactor));
}
}  // namespace

void PlayerMovement::OnStart() {
    _startMoveListener = onStartMove->Register(*this, [this] { OnStartMove(); });
}

void PlayerMovement::OnDestroy() {
    if (onStartMove) {
        onStartMove->Unregister(_startMoveListener);
    }
}

void PlayerMovement::OnUpdate() {
    if (!isGamePlayStarted->Value() || !allowMoving.Value()) {
        isMoving(false);
        return;
    }
    trackFollow->Move(playerSpeed->Value() * world().time().deltaTime());
    MoveFingerUpdate();
    isMoving(true);
}

void PlayerMovement::isMoving(bool value) {
    if (value == _isMoving) {
        return;
    }
    _isMoving = value;
    onMoveChanged.Raise(value);
}

void PlayerMovement::OnStartMove() {
    initialPositionX = playerTransform->localPosition().x;
}

void PlayerMovement::MoveFingerUpdate() {
    const float p = moveFinger->posX;
    // A finger lifted, or still inside the dead zone, leaves both where they are.
    if (p == 0.0f) {
        return;
    }
    const float pieceX =
        std::clamp(p * horizontalSpeed->Value() + initialPositionX, minMaxPosX.x, minMaxPosX.y);
    SteerLocalX(*playerTransform, pieceX);

    const float crowdX =
        ClampLowFirst(p * horizontalSpeed->Value() + initialPositionX,
                      followManager->limit.x + kCrowdMargin, followManager->limit.y - kCrowdMargin);
    SteerLocalX(*followersParent, crowdX);
}
