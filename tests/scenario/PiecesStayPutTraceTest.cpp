#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "support/GambitProcess.h"
#include "support/JsonLines.h"
#include "support/SessionRig.h"
#include "support/TempDir.h"

namespace {

float TiltOf(const nlohmann::json& piece) {
    const float up = std::clamp(piece["up"][1].get<float>(), -1.0f, 1.0f);
    return std::acos(up) * 180.0f / std::numbers::pi_v<float>;
}

// The frames at which an event of `name` was written.
std::vector<int> FramesOf(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<int> frames;
    for (const nlohmann::json& event : events) {
        if (event["event"] == name) {
            frames.push_back(event["frame"].get<int>());
        }
    }
    return frames;
}

// Two shipped levels won by the built-in player, then a level it cannot win, played again after
// the loss: the game's own trace of every piece says what stood, what fell and what stayed down.
TEST(PiecesStayPutTrace, BossesStayDownFriendsStandAndThePieceStandsAfterEveryLoad) {
    const char* const lost =
        "{\"name\": \"Lost\", \"track\": {\"points\": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]},"
        " \"friends\": [{\"distance\": 8, \"x\": 0, \"level\": 1}], \"boss\": {\"level\": 9}}";
    LevelFolder levels({SessionRig::ShippedLevel(1), SessionRig::ShippedLevel(2), lost});
    TempDir scratch, data;
    const auto trace = scratch / "trace.jsonl";
    const auto events = scratch / "events.jsonl";
    GambitProcess run = GambitProcess::Run(
        "--headless --autoplay --levels 4 --frames 20000 --no-analytics --data-dir " +
            data.path().string() + " --level-dir " + levels.path().string() + " --trace " +
            trace.string() + " --events " + events.string(),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> frames = ReadJsonLines(trace);
    const std::vector<nlohmann::json> log = ReadJsonLines(events);
    const std::vector<int> won = FramesOf(log, "level_won");
    const std::vector<int> loaded = FramesOf(log, "level_loaded");
    // The old level goes when the next is asked for.
    const std::vector<int> unloads = FramesOf(log, "level_requested");
    ASSERT_EQ(won.size(), 2u);
    ASSERT_EQ(FramesOf(log, "level_lost").size(), 2u);
    ASSERT_EQ(loaded.size(), 4u);

    auto unloadAfter = [&](int frame) {
        for (int at : unloads) {
            if (at > frame) {
                return at;
            }
        }
        return static_cast<int>(frames.size());
    };
    constexpr int kFallFrames = 60;  // the blow takes a moment to lay the boss down
    for (const nlohmann::json& line : frames) {
        const int frame = line["frame"].get<int>();
        for (const nlohmann::json& piece : line["pieces"]) {
            const std::string role = piece["role"];
            if ((role == "friend" || role == "member") && !piece["knocked"].get<bool>()) {
                ASSERT_LT(TiltOf(piece), 20.0f) << role << " at frame " << frame;
            }
            for (int at : won) {
                if (role == "boss" && frame >= at + kFallFrames && frame < unloadAfter(at)) {
                    ASSERT_GT(TiltOf(piece), 45.0f) << "boss at frame " << frame;
                }
            }
        }
        for (int at : loaded) {
            // From the load until well into the hint: standing where the run starts.
            if (frame > at && frame < at + 2 * kFallFrames) {
                ASSERT_LT(TiltOf(line["pieces"][0]), 1.0f) << "player at frame " << frame;
            }
        }
    }
}

}  // namespace
