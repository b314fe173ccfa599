#include <optional>
#include <string>

#include "app/RunLoops.h"
#include "app/SessionRun.h"
#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "engine/render/Renderer.h"
#include "tools/SceneTrace.h"

namespace {

// A headless run with no frame count still ends: a minute of game time.
constexpr long kDefaultHeadlessSeconds = 60;
// A level that neither ends nor stops a run within five minutes of game time is stuck.
constexpr long kHeadlessSecondsPerLevel = 300;

// The trace is a tool for the people making the game; a release build leaves it out.
int OpenTrace(std::optional<SceneTrace>& trace, GameSession& session, const CommandLine& line) {
    if (line.traceFile.empty()) {
        return 0;
    }
    if (!GAMBIT_DEVELOPMENT_BUILD) {
        return Fail("--trace is only in development builds");
    }
    trace.emplace(session);
    std::string error;
    return trace->Open(line.traceFile, error) ? 0 : Refuse({error});
}

}  // namespace

// The GL context is made before the session and so outlives the renderer inside it.
int RunHeadless(const GameSession::Options& options, const CommandLine& line) {
    engine::GlesOffscreenContext offscreen;
    std::string error;
    if (!line.screenshotFile.empty() &&
        !offscreen.Create(line.screenWidth, line.screenHeight, error)) {
        return Fail("cannot render offscreen: " + error);
    }
    GameSession session;
    GameSession::Options shown = options;
    // A trace tells what the screen shows, so a traced run is presented as a drawn one is.
    shown.presented = offscreen.created() || !line.traceFile.empty();
    if (int refused = StartSession(session, shown, line)) {
        return refused;
    }
    // Reported after the scene is built, as a window reports its size with its first frame.
    session.world().input().SetScreenSize(line.screenWidth, line.screenHeight);
    std::optional<SceneTrace> trace;
    if (int refused = OpenTrace(trace, session, line)) {
        return refused;
    }
    const float frameSeconds = 1.0f / static_cast<float>(line.fps);
    // With only a level count the run may take as long as the levels do.
    const long frames = line.frames >= 0  ? line.frames
                        : line.levels > 0 ? kHeadlessSecondsPerLevel * line.fps * line.levels
                                          : kDefaultHeadlessSeconds * line.fps;
    long frame = 0;
    if (offscreen.created()) {
        auto& renderer = session.world().AddSystem<engine::Renderer>();
        renderer.drawGuides = line.guides;
        // Only the picture that is written is drawn: the frame that ends the run.
        renderer.drawsFrame = [&] { return frame + 1 >= frames || LevelsDone(session, line); };
    }
    for (; frame < frames && !LevelsDone(session, line); ++frame) {
        session.Frame(frameSeconds);
        if (!trace) {
            continue;
        }
        trace->Observe();
        if ((frame + 1) % line.traceEvery == 0 && !trace->Write(error)) {
            return Fail(error);
        }
    }
    if (offscreen.created() && !offscreen.WritePng(line.screenshotFile, error)) {
        return Fail(error);
    }
    return CloseOutputs(session);
}
