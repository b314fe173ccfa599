/*
 * Looks up the node's TrackFollow once at start, then moves it by Speed times delta time on each
 * update.
 */
#include "game/TrackBuilder/PlayerController.h"

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace Brevane::TrackBuilder {

void PlayerController::OnStart() {
    _follow = node().GetComponent<TrackFollow>();
}

void PlayerController::OnUpdate() {
    if (_follow) {
        _follow->Move(Speed * world().time().deltaTime());
    }
}

}  // namespace Brevane::TrackBuilder
