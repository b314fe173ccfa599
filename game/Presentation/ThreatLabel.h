#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"

// Tells at a glance whether the player's piece beats an enemy right now (the enemy's level is
// not above the player's): its number is drawn pale green, or orange behind a dark red box with
// a "!" in front, so the difference reads without telling the colours apart. Sits on an
// enemy's root beside its EnemyPieceHandler and follows the player's level as it changes.
class ThreatLabel : public engine::Behaviour {
public:
    engine::SharedVar<int>* playerLevel = nullptr;
    engine::EventChannel<int>* onPlayerLevelChanged = nullptr;

    void Refresh();
    bool beatable() const { return _beatable; }

protected:
    void OnStart() override;

private:
    bool _beatable = true;
};
