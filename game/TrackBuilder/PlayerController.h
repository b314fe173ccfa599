#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/TrackBuilder/TrackFollow.h"

namespace Brevane::TrackBuilder {

// The simplest driver of a follower: a constant speed along the track.
class PlayerController : public engine::Behaviour {
public:
    // World units per second of scaled time.
    float Speed = 3.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<TrackFollow> _follow;
};

}  // namespace Brevane::TrackBuilder
