#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/SharedVar.h"
#include "engine/shared/ValueRef.h"
#include "game/TrackBuilder/TrackFollow.h"

class MoveFinger;
class PiecesFollowManager;

// Runs the player forward along the track while the level is played and steers the piece and
// the crowd's parent sideways from the finger's drag. The sideways gap closes by a share that
// depends on the frame's game time (a tenth per sixtieth of a second), so the ease takes the same
// time at any frame rate and stops while time stands still.
class PlayerMovement : public engine::Behaviour {
public:
    engine::SharedVar<bool>* isGamePlayStarted = nullptr;
    engine::SharedVar<float>* playerSpeed = nullptr;
    engine::SharedVar<float>* horizontalSpeed = nullptr;
    Brevane::TrackBuilder::TrackFollow* trackFollow = nullptr;
    engine::Transform* playerTransform = nullptr;
    engine::Vec2 minMaxPosX;
    PiecesFollowManager* followManager = nullptr;
    engine::Transform* followersParent = nullptr;
    engine::ValueRef<bool> allowMoving;
    engine::EventRef<bool> onMoveChanged;

    // Wiring for the two private links of the authoring tool: the drag reader, and the channel
    // it announces each new drag on.
    void SetMoveFinger(MoveFinger* finger) { moveFinger = finger; }
    void SetOnStartMove(engine::EventChannel<>* channel) { onStartMove = channel; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool isMoving() const { return _isMoving; }
    void isMoving(bool value);
    void OnStartMove();
    void MoveFingerUpdate();
    // Where the piece heads for a drag of `drag` sideways units; moves the drag's origin when
    // the finger pulls past a bound.
    float PieceTarget(float drag);

    MoveFinger* moveFinger = nullptr;
    float initialPositionX = 0.0f;
    bool _isMoving = false;
    engine::EventChannel<>* onStartMove = nullptr;
    engine::ListenerId _startMoveListener = 0;
};
