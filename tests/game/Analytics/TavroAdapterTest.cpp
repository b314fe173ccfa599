/*
 * Checks how TavroAdapter turns a shared level counter and its three level handlers into
 * progression events for whichever analytics service exists at the moment of the call. The fixture
 * holds the world, the counter and the adapter. A test then constructs a RecordingAnalytics or an
 * AnalyticsFile, which the adapter reaches without being handed it. Creating and destroying that
 * object is therefore what turns reporting on and off, and where it stands among the handler calls
 * is part of each test.
 */
#include "game/Analytics/TavroAdapter.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsFile.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

namespace {

using Brevane::TavroAdapter;
using engine::ProgressionStatus;

// Stands in for the publisher's service and keeps what it was told.
struct RecordingAnalytics : engine::Analytics {
    // The progression is kept as an owned string, because the view passed to RecordProgression
    // need not outlive the call.
    struct Event {
        ProgressionStatus status;
        std::string progression;
        int value;
    };
    void RecordProgression(ProgressionStatus status, std::string_view progression,
                           int value) override {
        events.push_back({status, std::string(progression), value});
    }
    std::vector<Event> events;
};

struct TavroAdapterTest : ::testing::Test {
    TavroAdapterTest() {
        adapter = &world.CreateNode("Analytics").AddComponent<TavroAdapter>();
        // The adapter gets the counter's address, so a later SetValue changes the level it reports
        // without another call to the adapter.
        adapter->SetCurrentLevel(&levelsPlayed);
    }

    engine::World world;
    engine::SharedVar<int> levelsPlayed{"levelsPlayed", 1};
    TavroAdapter* adapter = nullptr;
};

// Three digits is a minimum width, not a limit: 7 becomes 007, while 1000 keeps its four digits. A
// minus sign is not counted in the width, so -5 still gets three digits after it.
TEST_F(TavroAdapterTest, NamesTheLevelWithAtLeastThreeDigits) {
    struct Case {
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {1, "Level 001"},
        {7, "Level 007"},
        {12, "Level 012"},
        {42, "Level 042"},
        {999, "Level 999"},
        {1000, "Level 1000"},
        {1234, "Level 1234"},
        {0, "Level 000"},
        {-5, "Level -005"},  // the sign goes ahead of the padding
        {-1234, "Level -1234"},
        {INT_MIN, "Level -2147483648"},
        {INT_MAX, "Level 2147483647"},
    };
    RecordingAnalytics analytics;
    for (const Case& c : cases) {
        levelsPlayed.SetValue(c.level);
        adapter->Tavro_LevelStart();
        // Calling back() on an empty vector is undefined, so the test stops here if the handler
        // reported nothing.
        ASSERT_FALSE(analytics.events.empty());
        EXPECT_EQ(analytics.events.back().progression, c.expected) << c.level;
    }
    // The loop looks only at the newest event; the total shows that no call reported twice.
    EXPECT_EQ(analytics.events.size(), std::size(cases));
}

TEST_F(TavroAdapterTest, EachHandlerReportsItsStatusWithValueZero) {
    struct Case {
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*handler)(TavroAdapter&);
        ProgressionStatus status;
    };
    const Case cases[] = {
        {[](TavroAdapter& a) { a.Tavro_LevelStart(); }, ProgressionStatus::Start},
        {[](TavroAdapter& a) { a.Tavro_LevelComplete(); }, ProgressionStatus::Complete},
        {[](TavroAdapter& a) { a.Tavro_LevelFail(); }, ProgressionStatus::Fail},
    };
    RecordingAnalytics analytics;
    levelsPlayed.SetValue(3);
    for (const Case& c : cases) {
        // Emptied before each handler so that index 0 is the event of the handler under test.
        analytics.events.clear();
        c.handler(*adapter);
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].status, c.status);
        EXPECT_EQ(analytics.events[0].progression, "Level 003");
        EXPECT_EQ(analytics.events[0].value, 0);
    }
}

TEST_F(TavroAdapterTest, NameIsReadWhenTheHandlerRuns) {
    RecordingAnalytics analytics;
    levelsPlayed.SetValue(4);
    adapter->Tavro_LevelStart();
    levelsPlayed.SetValue(5);  // the counter moved on before the level's end was reported
    adapter->Tavro_LevelComplete();
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].progression, "Level 004");
    EXPECT_EQ(analytics.events[1].progression, "Level 005");
}

TEST_F(TavroAdapterTest, WithoutAServiceNothingIsReportedOrLoggedAndNothingIsQueued) {
    // No service has been constructed yet, so the three calls below have nowhere to report to.
    engine::Log::Capture capture;
    adapter->Tavro_LevelStart();
    adapter->Tavro_LevelComplete();
    adapter->Tavro_LevelFail();
    EXPECT_TRUE(capture.Lines().empty());

    // A service that starts later sees only what happens from then on.
    RecordingAnalytics analytics;
    // A single event here shows that the three earlier calls were not held back and delivered
    // late.
    adapter->Tavro_LevelFail();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].status, ProgressionStatus::Fail);
}

TEST_F(TavroAdapterTest, ReachesTheLocalFileWhenItRuns) {
    TempDir dir;
    std::vector<std::string> lines;
    {
        engine::AnalyticsFile file(dir.path());
        levelsPlayed.SetValue(2);
        adapter->Tavro_LevelStart();
        adapter->Tavro_LevelFail();
    }
    adapter->Tavro_LevelComplete();  // the service is gone: dropped
    // Read only after the service has been destroyed and the late call made: the output is then
    // complete, and a late event that still reached the file would show as a third line.
    std::ifstream in(dir / engine::AnalyticsFile::FileName);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // The file holds one JSON object per line, and the indexing below needs both lines.
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(first.at("status"), "start");
    EXPECT_EQ(first.at("progression"), "Level 002");
    EXPECT_EQ(second.at("status"), "fail");
}

}  // namespace
