#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"

namespace Brevane::TrackBuilder {

class TrackInfo;

// Puts one object on an inner anchor of the track of its object, facing along the track.
class TrackAttach : public engine::Behaviour {
public:
    std::optional<engine::Template> ObjectPrefab;
    // The segment at whose start anchor the object sits; kept within 1..SegmentCount - 1.
    int Index = 1;
    engine::Ref<engine::Scenode> Object;

    // Moves the placed object onto the anchor, or makes it first; `force` makes it afresh.
    void Place(bool force);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FindReferences();

    engine::Ref<TrackInfo> _info;
};

}  // namespace Brevane::TrackBuilder
