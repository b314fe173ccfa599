#include "app/RunLoops.h"

#include "app/TempDataDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/platform/SessionRecording.h"
#include "engine/platform/SessionReplayer.h"
#include "engine/platform/TouchScript.h"
#include "engine/platform/TouchScriptPlayer.h"
#include "engine/render/GlesOffscreenContext.h"
#include "engine/render/Renderer.h"
#include "game/Content/AutoPilot.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// A headless run with no frame count still ends: a minute of game time.
constexpr long kDefaultHeadlessFrames = 3600;
// A level that neither ends nor stops a run within five minutes of game time is stuck.
constexpr long kHeadlessFramesPerLevel = 18000;
// A window that stalled (dragged, suspended) must not hand the game a huge frame.
constexpr float kLongestFrameSeconds = 0.1f;
constexpr int kScreenshotWidth = 540;
constexpr int kScreenshotHeight = 960;

int Fail(const std::string& error) {
    std::fprintf(stderr, "gambit-run: %s\n", error.c_str());
    return 1;
}

// Bad level data exits with 2, after one line per problem.
int Refuse(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return 2;
}

bool LevelsDone(GameSession& session, const CommandLine& line) {
    return line.levels > 0 && session.flow().advance->endedLevels() >= line.levels;
}

// The recorder goes in after every system that feeds input, so it writes what the game reads.
int StartRecording(GameSession& session, const GameSession::Options& options,
                   const CommandLine& line) {
    engine::SessionRecording header;
    header.seed = options.seed;
    header.level = line.level;
    header.autoAdvance = options.flow.autoAdvance;
    for (const auto& setting : session.settings().values()) {
        header.settings.emplace_back(setting);
    }
    std::string error;
    if (!session.world().AddSystem<engine::SessionRecorder>().Open(line.recordFile, header,
                                                                   error)) {
        return Refuse({error});
    }
    return 0;
}

// Starts the session, with the scripted finger when one was given.
int StartSession(GameSession& session, const GameSession::Options& options,
                 const CommandLine& line) {
    std::optional<engine::TouchScript> script;
    if (!line.touchScriptFile.empty()) {
        std::string error;
        script = engine::TouchScript::Load(line.touchScriptFile, error);
        if (!script) {
            return Refuse({error});
        }
    }
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        return Refuse(problems);
    }
    if (script) {
        session.world().AddSystem<engine::TouchScriptPlayer>(std::move(*script));
    }
    if (line.autoplay) {
        session.world().AddSystem<AutoPilot>(session.assets(), session.player());
    }
    if (!line.recordFile.empty()) {
        return StartRecording(session, options, line);
    }
    return 0;
}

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
        session.world().AddSystem<engine::Renderer>();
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
    return 0;
}

int RunWindowed(const GameSession::Options& options, const CommandLine& line) {
    engine::SdlPlatform platform;
    std::string error;
    if (!platform.Create({}, error)) {
        return Fail("cannot open the window: " + error);
    }
    GameSession session;
    if (int refused = StartSession(session, options, line)) {
        return refused;
    }
    engine::World& world = session.world();
    world.AddSystem<engine::Renderer>();
    // Only the window is heard: headless runs have no mixer, and sources stay silent.
    world.AddSystem<engine::AudioMixer>().OpenOutput();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; line.frames < 0 || frame < line.frames; ++frame) {
        if (!platform.PumpEvents(world.input()) || LevelsDone(session, line)) {
            break;
        }
        auto now = Clock::now();
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        session.Frame(std::min(seconds, kLongestFrameSeconds));
        bool lastFrame = line.frames >= 0 && frame + 1 == line.frames;
        if (lastFrame && !line.screenshotFile.empty() &&
            !platform.WritePng(line.screenshotFile, error)) {
            return Fail(error);
        }
        platform.SwapBuffers();
    }
    return 0;
}

int RunReplay(GameSession::Options options, const CommandLine& line) {
    std::string error;
    std::optional<engine::SessionRecording> recording =
        engine::SessionRecording::Load(line.replayFile, error);
    if (!recording) {
        return Refuse({error});
    }
    TempDataDir data;
    if (!data.Create(error)) {
        return Fail(error);
    }
    {
        engine::SettingsStore settings(data.path());
        for (const auto& [key, value] : recording->settings) {
            settings.Set(key, value);
        }
    }
    options.dataDir = data.path();
    options.seed = recording->seed;
    options.analytics = false;
    options.flow.autoAdvance = recording->autoAdvance;
    options.flow.forceLevel = recording->level > 0;
    options.flow.forceLevelIndex = recording->level - 1;
    GameSession session;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        return Refuse(problems);
    }
    session.world().AddSystem<engine::SessionReplayer>(*recording);
    for (const engine::SessionRecording::Frame& frame : recording->frames) {
        session.Frame(frame.seconds);
    }
    return 0;
}
