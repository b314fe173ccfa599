/*
 * Exercises the analytics log on real files in temporary directories, reading what it wrote back
 * as lines of JSON. A test records progression events through short-lived AnalyticsFile objects,
 * then looks at the file, at the captured log or at the process-wide Analytics::Instance().
 * Failures are provoked rather than mocked: a path blocked by a file or a folder, a half-written
 * last line, and a forked child whose file size limit plays the full disk. Where sessions follow
 * one another on one file, the earlier object has to be destroyed before the later one is built.
 */
#include "engine/platform/AnalyticsFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Analytics;
using engine::AnalyticsFile;
using engine::Log;
using engine::LogLevel;
using engine::ProgressionStatus;

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Counts by level alone, whatever the message says, so an unrelated warning inside the capture
// would count too.
int CountWarnings(const Log::Capture& capture) {
    int count = 0;
    for (const Log::Line& line : capture.Lines()) {
        count += line.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

TEST(AnalyticsFile, AppendsOneJsonLinePerEventWithItsStatus) {
    TempDir dir;
    const fs::path dataDir = dir / "data" / "nested";  // created on demand
    struct Event {
        ProgressionStatus status;
        const char* name;
        int value;
        const char* expectedStatus;
    };
    const Event events[] = {
        {ProgressionStatus::Start, "Level 001", 0, "start"},
        {ProgressionStatus::Complete, "Level 001", 0, "complete"},
        {ProgressionStatus::Fail, "Level 012", -3, "fail"},
        {ProgressionStatus::Start, "quote \" and \\ and\nnewline", 7, "start"},
    };
    {
        // This first session ends with the block, so its destructor has run before the second
        // object opens the same file.
        AnalyticsFile file(dataDir);
        for (const Event& e : events) {
            file.RecordProgression(e.status, e.name, e.value);
        }
    }
    // A second session appends to what the first wrote.
    AnalyticsFile again(dataDir);
    again.RecordProgression(ProgressionStatus::Fail, "Level 002", 0);

    const std::vector<std::string> lines = ReadLines(dataDir / "analytics.jsonl");
    // Four events and one from the second session make 5 lines. A raw newline from the last name
    // would split its event and make 6.
    ASSERT_EQ(lines.size(), std::size(events) + 1);
    for (std::size_t i = 0; i < std::size(events); ++i) {
        const nlohmann::json json = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(json.at("event"), "progression") << i;
        EXPECT_EQ(json.at("status"), events[i].expectedStatus) << i;
        EXPECT_EQ(json.at("progression"), events[i].name) << i;
        EXPECT_EQ(json.at("value"), events[i].value) << i;
    }
    EXPECT_EQ(nlohmann::json::parse(lines.back()).at("status"), "fail");
}

TEST(AnalyticsFile, WriteFailureWarnsOnceAndDropsLaterEvents) {
    struct Case {
        const char* note;
        bool directoryUnderAFile;  // else the log's name is taken by a folder
    };
    const Case cases[] = {
        {"directory cannot be created", true},
        {"file cannot be opened", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::path dataDir = dir.path();
        if (c.directoryUnderAFile) {
            // The temporary stream closes with the statement, so a regular file stands here before
            // a path beneath it is tried, and no directory can be created under a file.
            std::ofstream(dir / "file") << "x";
            dataDir = dir / "file" / "data";
        } else {
            fs::create_directory(dir / "analytics.jsonl");
        }
        // The capture starts before the constructor, so a warning given there counts together with
        // those of the three events.
        Log::Capture capture;
        AnalyticsFile file(dataDir);
        for (int i = 0; i < 3; ++i) {
            file.RecordProgression(ProgressionStatus::Start, "Level 001", 0);
        }
        EXPECT_EQ(CountWarnings(capture), 1) << c.note;
        EXPECT_FALSE(file.IsWriting()) << c.note;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, file.FilePath().string())) << c.note;
    }
}

// The disk fills up `room` bytes into the next line: the child's writes past that are cut
// short, as a full disk cuts them.
void RecordOnAFullDisk(const fs::path& dataDir, off_t room) {
    // The size limit holds for a whole process, so it is set in a child; set here, it would also
    // cut the parent's later writes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Crossing the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
        // the write fail with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is an absolute size, so the present length is added: with 12 bytes of room, a
        // 90-byte file may grow to 102. The file must already exist, or file_size throws.
        const rlimit limit{static_cast<rlim_t>(fs::file_size(dataDir / AnalyticsFile::FileName) +
                                               static_cast<std::uintmax_t>(room)),
                           RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        {
            Log::Capture quiet;
            AnalyticsFile(dataDir).RecordProgression(ProgressionStatus::Fail, "Level 002", 0);
        }
        // Leaves without running exit handlers or static destructors, which belong to the parent's
        // test run. The AnalyticsFile was a temporary and is already destroyed.
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A fatal assertion returns from this helper only; the calling test carries on.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A line torn in the middle used to stay, and the next session's first line was appended to
// it: two events lost to one that no longer parses.
TEST(AnalyticsFile, ALineTornByAFullDiskOrAKillIsNeverLeftForTheNextLineToJoin) {
    struct Case {
        const char* note;
        bool killed;  // else the disk fills up during the write
    };
    const Case cases[] = {
        {"the disk filled up in the middle of a line", false},
        {"a kill in the middle of a line", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        TempDir dir;
        AnalyticsFile(dir.path()).RecordProgression(ProgressionStatus::Start, "Level 001", 0);
        if (c.killed) {
            // The kill is played by its result: an unfinished line with no newline at the end of
            // the file.
            std::ofstream(dir / AnalyticsFile::FileName, std::ios::app) << R"({"event":"progressi)";
        } else {
            RecordOnAFullDisk(dir.path(), 12);
        }
        AnalyticsFile(dir.path()).RecordProgression(ProgressionStatus::Start, "Level 003", 0);
        const std::vector<std::string> lines = ReadLines(dir / AnalyticsFile::FileName);
        // The two lines are Level 001 and Level 003. The torn event is given up, and the new one
        // stands on a line of its own.
        ASSERT_EQ(lines.size(), 2u);
        for (const std::string& line : lines) {
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
        }
        EXPECT_NE(lines[1].find("Level 003"), std::string::npos) << lines[1];
    }
}

TEST(AnalyticsFile, IsTheRunningInstanceOnlyWhileItLives) {
    TempDir dir;
    EXPECT_EQ(Analytics::Instance(), nullptr);
    {
        AnalyticsFile first(dir.path());
        EXPECT_EQ(Analytics::Instance(), &first);
        {
            // A second one while the first runs does not take its place, nor clear it.
            AnalyticsFile second(dir / "other");
            EXPECT_EQ(Analytics::Instance(), &first);
        }
        EXPECT_EQ(Analytics::Instance(), &first);
    }
    EXPECT_EQ(Analytics::Instance(), nullptr);
}

}  // namespace
