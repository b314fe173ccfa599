/*
 * Base for a game manager whose flow methods each raise the matching channel. They are virtual, so
 * an override must call the base version for its channel to be raised, and the protected
 * constructor means the class can only exist as part of a derived one.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// Relays the flow's moments onto their channels; an unassigned channel is simply not raised.
class BaseGameManager : public engine::Behaviour {
public:
    engine::EventChannel<>* OnGameplayStart = nullptr;
    engine::EventChannel<>* OnLevelWin = nullptr;
    engine::EventChannel<>* OnLevelFail = nullptr;
    engine::EventChannel<>* OnLevelRetry = nullptr;

    virtual void StartGameplay() { RaiseIfSet(OnGameplayStart); }
    virtual void LevelWin() { RaiseIfSet(OnLevelWin); }
    virtual void LevelFail() { RaiseIfSet(OnLevelFail); }
    virtual void LevelRetry() { RaiseIfSet(OnLevelRetry); }

protected:
    BaseGameManager() = default;

private:
    static void RaiseIfSet(engine::EventChannel<>* channel) {
        if (channel) {
            channel->Raise();
        }
    }
};
