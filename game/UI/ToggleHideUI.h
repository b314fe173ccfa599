#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// Shows or hides a set of interface objects at once. Its own node may be in the set: that one
// stays active (so it can be shown again) and only turns see-through.
class ToggleHideUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Scenode>> images;
    bool state = true;

    void Toggle();
    void SetState(bool value);

private:
    void ApplyState();
    void FadeOwnNode();
    static void SetActiveWithDescendants(engine::Scenode& target, bool active);
};
