#include "engine/platform/AnalyticsFile.h"

#include <gtest/gtest.h>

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
        AnalyticsFile file(dataDir);
        for (const Event& e : events) {
            file.RecordProgression(e.status, e.name, e.value);
        }
    }
    // A second session appends to what the first wrote.
    AnalyticsFile again(dataDir);
    again.RecordProgression(ProgressionStatus::Fail, "Level 002", 0);

    const std::vector<std::string> lines = ReadLines(dataDir / "analytics.jsonl");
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
            std::ofstream(dir / "file") << "x";
            dataDir = dir / "file" / "data";
        } else {
            fs::create_directory(dir / "analytics.jsonl");
        }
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
