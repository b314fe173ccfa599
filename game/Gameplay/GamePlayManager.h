#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"

// Starts the run on the first touch after a level has loaded that no button takes.
class GamePlayManager : public engine::Behaviour {
public:
    engine::EventChannel<>* showTutorial = nullptr;
    engine::EventChannel<>* hideTutorial = nullptr;
    engine::SharedVar<bool>* isGamePlayStarted = nullptr;

    void OnLevelLoad();

protected:
    void OnUpdate() override;

private:
    bool _isLevelLoaded = false;
};
