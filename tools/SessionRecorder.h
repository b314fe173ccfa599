#pragma once

#include <string>

#include "engine/io/OutputFile.h"
#include "engine/scene/WorldSystem.h"
#include "tools/SessionRecording.h"

// Writes a session recording as the session plays (`--record FILE`). Added after every system
// that feeds input, it sees each frame's touches as the game will read them. Each frame goes out
// in one piece as soon as it is made, so a session that is killed still leaves every frame it
// ran but the one being written.
class SessionRecorder : public engine::WorldSystem {
public:
    // Opens `path` and writes the header (seed, start level, the starting settings); false with
    // `error` naming the file when it cannot be written.
    bool Open(const std::string& path, const SessionRecording& header, std::string& error);
    // Ends the recording; false with `error` naming the file when part of it was lost.
    bool Close(std::string& error) { return _file.Close(error); }

    void OnFrameBegin(engine::World& world) override;

private:
    void AddSetting(const std::string& key, const engine::SettingsStore::Value& value);
    void AddLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WritePending();

    engine::OutputFile _file;
    // The lines of the frame being made, reused from frame to frame.
    std::string _pending;
    int _screenWidth = 0;
    int _screenHeight = 0;
};
