/*
 * Hands each recorded frame's screen size and touches to the input, and clears the touches once
 * the frames run out.
 */
#include "tools/SessionReplayer.h"

#include "engine/scene/World.h"

void SessionReplayer::OnFrameBegin(engine::World& world) {
    if (_next >= _recording.frames.size()) {
        world.input().ClearTouches();
        return;
    }
    const SessionRecording::Frame& frame = _recording.frames[_next++];
    world.input().SetScreenSize(frame.screenWidth, frame.screenHeight);
    world.input().SetTouches(frame.touches);
}
