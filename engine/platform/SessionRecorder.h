#pragma once

#include <cstdio>
#include <string>

#include "engine/platform/SessionRecording.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// Writes a session recording as the session plays (`--record FILE`). Added after every system
// that feeds input, it sees each frame's touches as the game will read them. Lines go out as
// they are made, so a session that ends early still leaves every frame it ran.
class SessionRecorder : public WorldSystem {
public:
    SessionRecorder() = default;
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Opens `path` and writes the header (seed, start level, the starting settings); false with
    // `error` naming the file when it cannot be written.
    bool Open(const std::string& path, const SessionRecording& header, std::string& error);

    void OnFrameBegin(World& world) override;

private:
    void WriteSetting(const std::string& key, const SettingsStore::Value& value);

    std::FILE* _file = nullptr;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace engine
