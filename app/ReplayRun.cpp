/*
 * Plays a recorded session back without a window: the recording's settings go into a fresh data
 * folder, its seed and level replace those of the command line, and its frames drive the session
 * one by one. A recording or level set that is refused exits with 2, a folder or output that fails
 * with 1.
 */
#include <optional>
#include <string>
#include <vector>

#include "app/RunLoops.h"
#include "app/SessionRun.h"
#include "engine/platform/SettingsStore.h"
#include "tools/SessionRecording.h"
#include "tools/SessionReplayer.h"
#include "tools/TempDataDir.h"

int RunReplay(GameSession::Options options, const CommandLine& line) {
    std::string error;
    std::optional<SessionRecording> recording = SessionRecording::Load(line.replayFile, error);
    if (!recording) {
        return Refuse({error});
    }
    // Declared before the session, so it is destroyed after it and the folder outlasts its user.
    TempDataDir data;
    if (!data.Create(error)) {
        return Fail(error);
    }
    {
        // The block ends the store's life before the session starts on the same folder.
        engine::SettingsStore settings(data.path());
        for (const auto& [key, value] : recording->settings) {
            settings.Set(key, value);
        }
    }
    options.dataDir = data.path();
    options.seed = recording->seed;
    options.analytics = false;
    options.flow.autoAdvance = recording->autoAdvance;
    // Recorded levels count from 1 and 0 forces none: level 3 becomes index 2.
    options.flow.forceLevel = recording->level > 0;
    options.flow.forceLevelIndex = recording->level - 1;
    options.levelOrigin = line.replayFile + ": level";
    GameSession session;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        return Refuse(problems);
    }
    session.world().AddSystem<SessionReplayer>(*recording);
    for (const SessionRecording::Frame& frame : recording->frames) {
        // Each frame gets its recorded length, not the clock's, so game time advances as it did
        // then.
        session.Frame(frame.seconds);
    }
    if (recording->cutShortAtLine > 0) {
        PrintLine("gambit-run: ",
                  line.replayFile + ": line " + std::to_string(recording->cutShortAtLine) +
                      " was cut short; replayed the " + std::to_string(recording->frames.size()) +
                      " whole frames before it");
    }
    return CloseOutputs(session);
}
