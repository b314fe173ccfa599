#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "engine/io/OutputFile.h"
#include "engine/scene/World.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/PlayerComposition.h"
#include "game/Composition/SessionWatcher.h"

// One JSON line per game event, for bots and tests: {"frame": N, "event": "...", ...}. Its
// listeners are bound to it, so they go when it goes.
class EventLog : public SessionWatcher {
public:
    using Value = std::variant<long, double, bool, std::string>;
    using Field = std::pair<const char*, Value>;
    using LineCall = std::function<void(const std::string& line)>;

    // Where the lines go: to `file`, to `stream` (the browser's page collects them), or both.
    struct Outputs {
        std::filesystem::path file;
        LineCall stream;
    };
    // The maker a session takes; empty when `outputs` names neither, so nothing listens.
    static SessionWatcher::Maker To(Outputs outputs);

    EventLog(engine::World& world, GameAssets& assets) : _world(world), _assets(assets) {}

    void SetPlayer(const PlayerComposition& player) override { _player = &player; }

    // Lines go to `file`, to the call handed to Stream, or to both.
    bool Open(const std::filesystem::path& file, std::string& error);
    void Stream(LineCall call);
    void Write(const char* event, std::initializer_list<Field> fields);
    bool Close(std::string& error) override { return _file.Close(error); }

private:
    void Listen();
    void ListenToLevels();
    void ListenToHits();
    void WriteHit(const char* winner);
    void WriteLevelEnd(const char* event);
    void ListenToCrowd();
    void WriteEnd();
    long CrowdSize() const { return _player ? _player->followers->childCount() : 0; }

    engine::World& _world;
    GameAssets& _assets;
    const PlayerComposition* _player = nullptr;
    engine::OutputFile _file;
    LineCall _stream;
    bool _listening = false;
    long _enemyInContact = 0;
};
