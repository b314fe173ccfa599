#pragma once

#include <cstddef>

#include "engine/scene/WorldSystem.h"
#include "tools/SessionRecording.h"

// Feeds a recorded session's touches and screen back into the World's input, frame by frame; the
// caller steps the World with each recorded frame's time step.
class SessionReplayer : public engine::WorldSystem {
public:
    explicit SessionReplayer(const SessionRecording& recording) : _recording(recording) {}

    void OnFrameBegin(engine::World& world) override;

private:
    const SessionRecording& _recording;
    std::size_t _next = 0;
};
