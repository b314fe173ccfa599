#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/platform/SessionRecording.h"
#include "engine/platform/TouchScript.h"
#include "engine/platform/TouchScriptPlayer.h"
#include "game/Composition/GameSession.h"
#include "support/GambitProcess.h"
#include "support/TempDir.h"
#include "tools/EventLog.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    return GambitProcess::ReadAll(file);
}

// A window's frames are uneven: the replay must take each one's own time step, not 1/60 s.
TEST(RecordReplay, AWindowStyleSessionWithUnevenFramesReplaysToTheSameEventLog) {
    TempDir data, scratch;
    {
        // A player who has been here before: the replay must start from the same progress.
        engine::SettingsStore saved(data.path());
        saved.SetInt("LevelIndex", 1);
        saved.SetInt("LevelIndexPlayed", 4);
    }
    const auto recorded = scratch / "recorded.jsonl";
    const auto recording = scratch / "session.txt";
    {
        GameSession session;
        GameSession::Options options;
        options.dataDir = data.path();
        options.levelDir = std::string(GAMBIT_ASSET_DIR) + "/levels";
        options.watcher = EventLog::To({recorded, {}});
        options.seed = 11;
        options.flow.autoAdvance = false;
        std::vector<std::string> problems;
        ASSERT_TRUE(session.Start(options, problems)) << problems.front();
        std::string error;
        auto script = engine::TouchScript::Parse(
            "time 0.5 down 270 300\ntime 2 move 150 300\ntime 5 move 400 300\n"
            "time 9 move 260 300\ntime 30 up 260 300\n",
            "drag", error);
        ASSERT_TRUE(script) << error;
        session.world().AddSystem<engine::TouchScriptPlayer>(std::move(*script));
        engine::SessionRecording header;
        header.seed = options.seed;
        header.autoAdvance = false;
        for (const auto& setting : session.settings().values()) {
            header.settings.emplace_back(setting);
        }
        ASSERT_TRUE(session.world().AddSystem<engine::SessionRecorder>().Open(recording.string(),
                                                                              header, error))
            << error;
        engine::Random frameTimes;
        frameTimes.Seed(3);
        for (int frame = 0; frame < 1500; ++frame) {
            session.Frame(frameTimes.Range(1.0f / 90.0f, 1.0f / 20.0f));
        }
    }
    const auto replayed = scratch / "replayed.jsonl";
    GambitProcess replay = GambitProcess::Run(
        "--replay " + recording.string() + " --events " + replayed.string(), scratch);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string log = ReadAll(recorded);
    EXPECT_NE(log.find("\"event\":\"gameplay_started\",\"frame\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"index\":1"), std::string::npos) << log;
    EXPECT_NE(log.find("enemy_hit"), std::string::npos) << log;
    EXPECT_EQ(ReadAll(replayed), log);
}

TEST(RecordReplay, AFaultyRecordingIsRefusedNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        // a recording that is not one
        {"seed 1\nframe 0.016\ntouch 0 pressed 1 2 0 0 0 1 1 2\n",
         "rec:3: unknown touch phase \"pressed\""},
        {"touch 0 began 1 2 0 0 0 1 1 2\n", "rec:1: a touch before the first frame"},
        {"frame 0.016\nseed 2\n", "rec:2: \"seed\" must come before the first frame"},
        {"frame -1\n", "rec:1: the frame's step must be seconds from 0 to 10"},
        {"frame nan\n", "rec:1: the frame's step must be seconds from 0 to 10"},
        {"level 0\n", "rec:1: expected level N, a number from 1 on"},
        {"screen 0 960\n", "rec:1: the screen is WIDTH HEIGHT in pixels"},
        {"setting int LevelIndex 1.5\n", "rec:1: the value of LevelIndex is not an int"},
        {"frame 0.016\ntouch 0 began 1 2 0 0\n", "rec:2: expected touch ID PHASE"},
        {"jump 3\n", "rec:1: unknown record \"jump\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::SessionRecording::Parse(c.text, "rec", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(RecordReplay, ARecordingReadsBackTheFloatsItWasWrittenWith) {
    TempDir scratch;
    const auto file = scratch / "rec.txt";
    engine::SessionRecording header;
    header.seed = 5;
    header.level = 3;
    header.settings = {{"LevelIndex", 2}, {"Gain", 0.1f}, {"Name", std::string("two words")}};
    std::string error;
    {
        engine::SessionRecorder recorder;
        ASSERT_TRUE(recorder.Open(file.string(), header, error)) << error;
    }
    auto read = engine::SessionRecording::Load(file.string(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 5u);
    EXPECT_EQ(read->level, 3);
    EXPECT_EQ(read->settings, header.settings);
    EXPECT_FALSE(engine::SessionRecording::Load(scratch.path().string(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

}  // namespace
