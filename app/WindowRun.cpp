#include <algorithm>
#include <memory>
#include <string>

#include "app/RunLoops.h"
#include "app/SessionRun.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/platform/HiddenPause.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "tools/EventLog.h"

// Everything here lives on this function's stack for the whole run; in the browser the
// platform's Run never returns, so that stack stays as long as the page does.
int RunWindowed(const GameSession::Options& options, const CommandLine& line) {
    std::unique_ptr<engine::Platform> platform = engine::Platform::Make();
    std::string error;
    if (!platform->Create({.fixedSceneScale = line.renderScale}, error)) {
        return Fail("cannot open the window: " + error);
    }
    GameSession::Options watched = options;
    watched.watcher = EventLog::To({line.eventsFile, platform->EventLineSink()});
    GameSession session;
    if (int refused = StartSession(session, watched, line)) {
        return refused;
    }
    engine::World& world = session.world();
    auto& renderer = world.AddSystem<engine::Renderer>();
    renderer.drawGuides = line.guides;
    // Only the window is heard: headless runs have no mixer, and sources stay silent.
    auto& mixer = world.AddSystem<engine::AudioMixer>();
    mixer.OpenOutput();

    session.settings().SetOnFileWritten([&platform] { platform->PersistFiles(); });
    engine::HiddenPause hiddenPause;
    platform->SetHiddenCall([&](bool hidden) {
        hiddenPause.SetHidden(hidden, world.time(), &mixer);
        // The page may be closed while hidden: what is pending is saved now.
        if (hidden) {
            session.settings().Flush();
            platform->PersistFiles();
        }
    });

    long frame = 0;
    int exitCode = 0;
    platform->Run(world.input(), [&](float seconds) {
        if (LevelsDone(session, line) || (line.frames >= 0 && frame >= line.frames)) {
            // In the browser nothing ends the session after the loop: what is pending is
            // saved here.
            session.settings().Flush();
            return false;
        }
        renderer.sceneScale = platform->sceneScale();
        session.Frame(std::min(seconds, engine::Time::kLongestFrameSeconds));
        ++frame;
        const bool lastFrame = line.frames >= 0 && frame == line.frames;
        if (lastFrame && !line.screenshotFile.empty() &&
            !platform->WritePng(line.screenshotFile, error)) {
            exitCode = Fail(error);
            return false;
        }
        return true;
    });
    return exitCode != 0 ? exitCode : CloseOutputs(session);
}
