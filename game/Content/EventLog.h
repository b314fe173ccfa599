/*
 * Declares a log that holds references to the world and the assets, so both must outlive it; its
 * destructor still uses the assets to unsubscribe.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "engine/scene/World.h"
#include "game/Content/GameAssets.h"

// One JSON line per game event, for bots and tests: {"frame": N, "event": "...", ...}.
class EventLog {
public:
    using Value = std::variant<long, double, bool, std::string>;
    using Field = std::pair<const char*, Value>;

    EventLog(engine::World& world, GameAssets& assets);
    ~EventLog();
    // The object owns the file handle and its listeners capture this, so a copy would close the
    // file twice.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool Open(const std::filesystem::path& file, std::string& error);
    void Write(const char* event, std::initializer_list<Field> fields);

private:
    void Listen(GameAssets& assets);

    engine::World& _world;
    std::FILE* _file = nullptr;
    engine::ListenerId _requested = 0;
    engine::ListenerId _loaded = 0;
    GameAssets& _assets;
};
