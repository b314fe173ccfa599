#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "game/TrackBuilder/Track.h"

namespace Brevane::TrackBuilder {

// Sits on a level's track object and owns its track. Shared, because a baked copy of the
// track's object refers to the same track as the builder's.
class TrackInfo : public engine::Behaviour {
public:
    std::shared_ptr<::Brevane::TrackBuilder::Track> Track;

    // A fresh one-segment track at this object's world position, for the authoring tool.
    void Initialize();

protected:
    // The curve in its segments' colours (on or off), the anchors and the control handles.
    void OnDrawGuides(engine::DebugDraw& draw) override;
};

}  // namespace Brevane::TrackBuilder
