#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"

// Starts the run on the first touch after a level has loaded that no button takes, and that
// lands on the level itself: not on the open pause menu, nor on a cover still over the screen.
class GamePlayManager : public engine::Behaviour {
public:
    engine::EventChannel<>* showTutorial = nullptr;
    engine::EventChannel<>* hideTutorial = nullptr;
    engine::SharedVar<bool>* isGamePlayStarted = nullptr;
    // Either may be left unset where there is no such screen.
    engine::SharedVar<bool>* isPauseOpen = nullptr;
    engine::SharedVar<bool>* isScreenCovered = nullptr;

    void OnLevelLoad();

protected:
    void OnUpdate() override;

private:
    bool LevelInSight() const;

    bool _isLevelLoaded = false;
};
