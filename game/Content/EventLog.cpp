/*
 * Turns game events into JSON lines in a file. Nothing is subscribed until Open succeeds; from
 * then on the two listeners call Write, and the destructor removes them before closing the file.
 */
#include "game/Content/EventLog.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

EventLog::EventLog(engine::World& world, GameAssets& assets) : _world(world), _assets(assets) {}

EventLog::~EventLog() {
    _assets.requestLevel.Unregister(_requested);
    _assets.onLevelLoaded.Unregister(_loaded);
    if (_file) {
        std::fclose(_file);
    }
}

bool EventLog::Open(const std::filesystem::path& file, std::string& error) {
    _file = std::fopen(file.c_str(), "w");
    if (!_file) {
        error = file.string() + ": cannot be written: " + std::strerror(errno);
        return false;
    }
    Listen(_assets);
    return true;
}

void EventLog::Listen(GameAssets& assets) {
    _requested = assets.requestLevel.Register([this](int index) {
        // The explicit long selects the integer alternative of Value, which has no int.
        Write("level_requested", {{"index", long{index}}});
    });
    _loaded = assets.onLevelLoaded.Register([this] {
        Write("level_loaded", {{"index", long{_assets.levelIndex.Value()}}});
    });
}

void EventLog::Write(const char* event, std::initializer_list<Field> fields) {
    // Without an open file, writing does nothing, so callers need not check.
    if (!_file) {
        return;
    }
    nlohmann::json line = {{"frame", _world.time().frameCount()}, {"event", event}};
    for (const Field& field : fields) {
        std::visit([&](const auto& value) { line[field.first] = value; }, field.second);
    }
    std::fprintf(_file, "%s\n", line.dump().c_str());
    // Flushed per line, so a reader can follow along while the game runs.
    std::fflush(_file);
}
