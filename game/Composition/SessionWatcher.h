#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/Assets/GameAssets.h"

struct PlayerComposition;

// Something outside the game that follows a session, such as the event log bots and tests read.
// It is made before any of the game's own listeners, so it hears each event before the game
// reacts; the player, made later, is handed over once it exists.
class SessionWatcher : public engine::Object {
public:
    // Makes the watcher of a session's World; nullptr with `error` set when it cannot start.
    using Maker = std::function<std::unique_ptr<SessionWatcher>(engine::World&, GameAssets&,
                                                                std::string& error)>;

    virtual void SetPlayer(const PlayerComposition& player) = 0;
    // Closes what it writes at the end of the run; false with `error` naming the file when a
    // line was lost.
    virtual bool Close(std::string& error) = 0;
};
