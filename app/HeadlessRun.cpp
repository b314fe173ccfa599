#include <string>

#include "app/RunLoops.h"
#include "app/SessionRun.h"
#include "engine/render/GlesOffscreenContext.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// A headless run with no frame count still ends: a minute of game time.
constexpr long kDefaultHeadlessFrames = 3600;
// A level that neither ends nor stops a run within five minutes of game time is stuck.
constexpr long kHeadlessFramesPerLevel = 18000;
constexpr int kScreenshotWidth = 540;
constexpr int kScreenshotHeight = 960;

}  // namespace

// The GL context is made before the session and so outlives the renderer inside it.
int RunHeadless(const GameSession::Options& options, const CommandLine& line) {
    engine::GlesOffscreenContext offscreen;
    std::string error;
    if (!line.screenshotFile.empty() &&
        !offscreen.Create(kScreenshotWidth, kScreenshotHeight, error)) {
        return Fail("cannot render offscreen: " + error);
    }
    GameSession session;
    if (int refused = StartSession(session, options, line)) {
        return refused;
    }
    if (offscreen.created()) {
        session.world().input().SetScreenSize(kScreenshotWidth, kScreenshotHeight);
        session.world().AddSystem<engine::Renderer>().drawGuides = line.guides;
    }
    // With only a level count the run may take as long as the levels do.
    const long frames = line.frames >= 0  ? line.frames
                        : line.levels > 0 ? kHeadlessFramesPerLevel * line.levels
                                          : kDefaultHeadlessFrames;
    for (long frame = 0; frame < frames && !LevelsDone(session, line); ++frame) {
        session.Frame(kHeadlessFrameSeconds);
    }
    if (offscreen.created() && !offscreen.WritePng(line.screenshotFile, error)) {
        return Fail(error);
    }
    return CloseOutputs(session);
}
