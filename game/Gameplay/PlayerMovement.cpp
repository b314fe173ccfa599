#include "game/Gameplay/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "game/Gameplay/MoveFinger.h"
#include "game/Gameplay/PiecesFollowManager.h"

namespace {
// Share of the remaining sideways gap closed in one frame at the reference rate; the share of a
// frame of any length follows from it, so the ease feels the same at every frame rate.
constexpr float kSteerFactor = 0.1f;
constexpr float kReferenceFramesPerSecond = 60.0f;
// Keeps the crowd's outer pieces off the very edge of the band.
constexpr float kCrowdMargin = 0.25f;

// A crowd wider than the band turns the range inside out; it is then held on the band's
// middle, which keeps as much of it on the road as can be.
float ClampOrCentre(float value, float low, float high) {
    if (low > high) {
        return (low + high) * 0.5f;
    }
    return std::clamp(value, low, high);
}

// 0 for a frame that took no game time, so nothing is steered while time stands still.
float SteerShare(float deltaTime) {
    return 1.0f - std::pow(1.0f - kSteerFactor, kReferenceFramesPerSecond * deltaTime);
}

void SteerLocalX(engine::Transform& target, float x, float share) {
    const engine::Vec3 current = target.localPosition();
    target.setLocalPosition(engine::Vec3::Lerp(current, {x, current.y, current.z}, share));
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
    const float share = SteerShare(world().time().deltaTime());
    const float pieceX = PieceTarget(p * horizontalSpeed->Value());
    SteerLocalX(*playerTransform, pieceX, share);

    const float crowdX =
        ClampOrCentre(p * horizontalSpeed->Value() + initialPositionX,
                      followManager->limit.x + kCrowdMargin, followManager->limit.y - kCrowdMargin);
    SteerLocalX(*followersParent, crowdX, share);
}

float PlayerMovement::PieceTarget(float drag) {
    const float wanted = drag + initialPositionX;
    const float target = std::clamp(wanted, minMaxPosX.x, minMaxPosX.y);
    // Held at a bound, the drag's origin goes along with the finger: drawing back then moves
    // the piece at once instead of first winning back what was dragged past the bound.
    initialPositionX += target - wanted;
    return target;
}
