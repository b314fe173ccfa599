#pragma once

#include "engine/render/Text.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scenode.h"

class PlayerManager;

// One number over the whole crowd in place of one per member: what the crowd adds to the
// strength that meets the boss ("+12"), so that the player's own number plus this one is the
// fight's figure at any moment of the run. It stands on the middle of the crowd and is gone
// while there is no crowd, and from the end of the track (where the finale counts the strength
// up itself) until the next level.
class CrowdCountLabel : public engine::Behaviour {
public:
    const engine::Scenode* followers = nullptr;
    const PlayerManager* manager = nullptr;
    engine::Text* text = nullptr;
    engine::WorldLabel* label = nullptr;

    void OnReachedEnd();
    void OnLevelLoaded();
    int shownCount() const { return _shownCount; }

protected:
    void OnAfterUpdate() override;

private:
    void Recount();

    int _members = -1;
    int _shownCount = 0;
    bool _finished = false;
};
