/*
 * Checks that a recorded session replays to the same events and that recordings are read, refused
 * or cut back as they should be. Some tests parse text in memory, some write a file with
 * SessionRecorder and load it again, and the replay tests pass a file to a separate game process
 * and read its output. In the format, the seed comes before the first frame, and a touch belongs
 * to the frame line above it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/Composition/GameSession.h"
#include "support/GambitProcess.h"
#include "support/TempDir.h"
#include "tools/EventLog.h"
#include "tools/SessionRecorder.h"
#include "tools/SessionRecording.h"
#include "tools/TouchScript.h"
#include "tools/TouchScriptPlayer.h"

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
        // Index 1 is looked for in the event log below, so a session or replay that began from
        // default progress would be noticed. The store is gone before the session starts on the
        // same folder.
        saved.SetInt("LevelIndex", 1);
        saved.SetInt("LevelIndexPlayed", 4);
    }
    const auto recorded = scratch / "recorded.jsonl";
    const auto recording = scratch / "session.txt";
    {
        // The inner block destroys the session, with its event log and recorder, before the files
        // are read below.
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
        auto script = TouchScript::Parse(
            "time 0.5 down 270 300\ntime 2 move 150 300\ntime 5 move 400 300\n"
            "time 9 move 260 300\ntime 30 up 260 300\n",
            "drag", error);
        ASSERT_TRUE(script) << error;
        session.world().AddSystem<TouchScriptPlayer>(std::move(*script));
        SessionRecording header;
        // The header holds what the replay needs to start alike: the seed, the advance flag and
        // the settings. The settings are copied before the first frame, so they show the progress
        // the run began with, not what play changed.
        header.seed = options.seed;
        header.autoAdvance = false;
        for (const auto& setting : session.settings().values()) {
            header.settings.emplace_back(setting);
        }
        // Opened before the first frame, because a replay that lacked the opening steps would
        // drift from the session.
        ASSERT_TRUE(
            session.world().AddSystem<SessionRecorder>().Open(recording.string(), header, error))
            << error;
        // The steps come from a generator separate from the session's, with a fixed seed, so each
        // run of the test uses the same uneven steps.
        engine::Random frameTimes;
        frameTimes.Seed(3);
        // At about 0.031 s, the middle of the range, 1500 frames make some 46 s, which is past the
        // script's last touch at 30 s.
        for (int frame = 0; frame < 1500; ++frame) {
            session.Frame(frameTimes.Range(1.0f / 90.0f, 1.0f / 20.0f));
        }
    }
    const auto replayed = scratch / "replayed.jsonl";
    // No seed, level or data folder is passed: the recording has to supply the starting state.
    GambitProcess replay = GambitProcess::Run(
        "--replay " + recording.string() + " --events " + replayed.string(), scratch);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string log = ReadAll(recorded);
    // Two logs of a session where nothing happened would also be equal. These searches require
    // that play began, on the saved level, and that an enemy was hit.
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
    // "rec" is the source name given to Parse, and lines count from 1: a bad touch on the third
    // line is reported as "rec:3".
    const Case cases[] = {
        // a recording that is not one
        {"seed 1\nframe 0.016\ntouch 0 pressed 1 2 0 0 0 1 1 2\n",
         "rec:3: unknown touch phase \"pressed\""},
        {"touch 0 began 1 2 0 0 0 1 1 2\n", "rec:1: a touch before the first frame"},
        {"frame 0.016\nseed 2\n", "rec:2: \"seed\" must come before the first frame"},
        {"frame -1\n", "rec:1: the frame's step must be seconds from 0 to 0.1"},
        {"frame nan\n", "rec:1: the frame's step must be seconds from 0 to 0.1"},
        // a step no window ever makes: the window holds every frame to 0.1 s
        {"frame 0.25\n", "rec:1: the frame's step must be seconds from 0 to 0.1"},
        {"frame 10\n", "rec:1: the frame's step must be seconds from 0 to 0.1"},
        {"level 0\n", "rec:1: expected level N, a number from 1 on"},
        {"screen 0 960\n", "rec:1: the screen is WIDTH HEIGHT in pixels"},
        {"setting int LevelIndex 1.5\n", "rec:1: the value of LevelIndex is not an int"},
        {"frame 0.016\ntouch 0 began 1 2 0 0\n", "rec:2: expected touch ID PHASE"},
        {"jump 3\n", "rec:1: unknown record \"jump\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SessionRecording::Parse(c.text, "rec", error)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test and the message may go on after the listed part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(RecordReplay, ARecordingReadsBackTheFloatsItWasWrittenWith) {
    TempDir scratch;
    const auto file = scratch / "rec.txt";
    SessionRecording header;
    header.seed = 5;
    header.level = 3;
    // One setting of each type. 0.1f has no exact binary value, so it comes back equal only if
    // enough digits were written.
    header.settings = {{"LevelIndex", 2}, {"Gain", 0.1f}, {"Name", std::string("two words")}};
    std::string error;
    {
        // The recorder is destroyed without a call to Close, and the file must still be complete
        // for the load below.
        SessionRecorder recorder;
        ASSERT_TRUE(recorder.Open(file.string(), header, error)) << error;
    }
    auto read = SessionRecording::Load(file.string(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 5u);
    EXPECT_EQ(read->level, 3);
    EXPECT_EQ(read->settings, header.settings);
    EXPECT_FALSE(SessionRecording::Load(scratch.path().string(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

// Settings as a player's file may hold them: each used to be written so that the replay
// refused it or read something else back.
TEST(RecordReplay, EverySettingsKeyAndValueReadsBackAsItWasRecorded) {
    // Records are lines of words, so a raw space, quote or line break would split one. The text
    // \x41 must come back as four characters, not as the byte such an escape could mean. The
    // length 9 for "Bytes" takes in the literal's closing zero byte after its 8 others.
    const std::vector<std::pair<std::string, engine::SettingsStore::Value>> settings = {
        {"a key with spaces", 1},
        {"#", 2},
        {"", 3},
        {"Empty", std::string()},
        {"Lines", std::string("first\nsecond\r\n")},
        {"Hash", std::string("before # after")},
        {"Quotes", std::string("\"quoted\" \\x41 and a tab\t")},
        {"Bytes", std::string("\xff\x01 caf\xc3\xa9", 9)},
        {"Float key \"x\"", 0.1f},
    };
    TempDir scratch;
    const auto file = scratch / "rec.txt";
    SessionRecording header;
    header.settings = settings;
    std::string error;
    SessionRecorder recorder;
    ASSERT_TRUE(recorder.Open(file.string(), header, error)) << error;
    // The recorder is still alive during the load, so Close has to finish the file first and
    // report any failure.
    ASSERT_TRUE(recorder.Close(error)) << error;
    auto read = SessionRecording::Load(file.string(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->settings, settings);
}

// A recording is cut short when the session is killed while a frame is being written.
TEST(RecordReplay, ARecordingCutShortKeepsEveryWholeFrameBeforeTheCut) {
    const std::string whole =
        "seed 1\n"
        "frame 0.016\n"
        "touch 0 began 1 2 0 0 0 1 1 2\n"
        "frame 0.016\n"
        "touch 0 moved 3 2 2 0 0.016 1 3 2\n";
    struct Case {
        std::string text;
        std::size_t frames;
        int cutAtLine;  // 0: not cut
    };
    const Case cases[] = {
        {whole, 2, 0},
        {whole + "fra", 2, 6},                      // in the next frame's line
        {whole + "frame 0.01", 2, 6},               // the step itself may be cut: not trusted
        {whole.substr(0, whole.size() - 4), 1, 5},  // in the last frame's touch
        {"seed 1\nfram", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto read = SessionRecording::Parse(c.text, "rec", error);
        // A cut is not an error: the parse succeeds and reports the line in cutShortAtLine, with 0
        // for a complete text.
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->frames.size(), c.frames);
        EXPECT_EQ(read->cutShortAtLine, c.cutAtLine);
    }
}

TEST(RecordReplay, AReplayOfACutShortRecordingPlaysItsWholeFramesAndSaysWhereItStopped) {
    TempDir scratch;
    const auto recording = scratch / "killed.txt";
    GambitProcess::WriteFile(recording,
                             "seed 1\nadvance auto\nframe 0.016\nframe 0.016\n"
                             "touch 0 began 270 300 0 0 0 1 270 300\nframe 0.016\ntouch 0 mov");
    const auto events = scratch / "events.jsonl";
    GambitProcess replay = GambitProcess::Run(
        "--replay " + recording.string() + " --events " + events.string(), scratch);
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find(recording.string() +
                                 ": line 7 was cut short; replayed the 2 whole frames before it"),
              std::string::npos)
        << replay.output;
    EXPECT_NE(ReadAll(events).find("level_loaded"), std::string::npos);
}

// The start level of a recording is the recording's, not a flag anybody passed.
TEST(RecordReplay, ARecordingsLevelOutsideTheSetIsNamedAsTheRecordings) {
    TempDir scratch;
    const auto recording = scratch / "far.txt";
    // This is the largest 32-bit int, so it reads as a valid number from 1 on and is refused only
    // when compared with the levels that exist.
    GambitProcess::WriteFile(recording, "seed 1\nlevel 2147483647\nframe 0.016\n");
    GambitProcess replay = GambitProcess::Run("--replay " + recording.string(), scratch);
    EXPECT_EQ(replay.exitCode, 2) << replay.output;
    EXPECT_NE(replay.output.find(recording.string() + ": level 2147483647: there are"),
              std::string::npos)
        << replay.output;
    EXPECT_EQ(replay.output.find("--level"), std::string::npos) << replay.output;
}

// Echoed words of a bad file come out escaped: raw, an escape byte recolours the terminal and a
// stray byte garbles the rest of the line.
TEST(RecordReplay, BadBytesInAFaultyLineAreEscapedInTheMessage) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The explicit length 6 keeps the zero byte and what follows it; a string built from the
    // literal alone would end after "a".
    const Case cases[] = {
        {"jump\x1b[31m 3\n", "rec:1: unknown record \"jump\\x1b[31m\""},
        {"j\xff\xc3 3\n", "rec:1: unknown record \"j\\xff\\xc3\""},
        {"caf\xc3\xa9 3\n", "rec:1: unknown record \"caf\xc3\xa9\""},  // valid UTF-8 stays
        {std::string("a\0b 3\n", 6), "rec:1: unknown record \"a\\x00b\""},
        {"setting int \"a\\x07\" x\n", "rec:1: the value of a\\x07 is not an int: \"x\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SessionRecording::Parse(c.text, "rec", error));
        // The whole message is compared here, not just its start, so a raw byte anywhere in it
        // fails the test.
        EXPECT_EQ(error, c.shown);
    }
}

}  // namespace
