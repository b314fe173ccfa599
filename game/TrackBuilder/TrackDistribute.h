#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"

namespace Brevane::TrackBuilder {

class TrackInfo;

// Lines the track of its object with copies of a template, one every `Spacing` units, each
// facing along the track. The copies are made afresh whenever it is switched on and removed
// when it is switched off.
class TrackDistribute : public engine::Behaviour {
public:
    std::optional<engine::Template> Prefab;
    float Spacing = 1.0f;
    // The placed copies in track order.
    std::vector<engine::Ref<engine::Scenode>> Objects;

    void Place();

protected:
    void OnCreate() override;
    void OnEnable() override { Place(); }
    void OnDisable() override { Clear(); }

private:
    void FindReferences();
    void Clear();

    engine::Ref<TrackInfo> _info;
};

}  // namespace Brevane::TrackBuilder
