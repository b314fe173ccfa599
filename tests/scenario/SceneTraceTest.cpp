#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/GambitProcess.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

namespace {

bool IsVector(const nlohmann::json& value) {
    return value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
           value[2].is_number();
}

// A short run of the built-in player on the first shipped level, read back line by line: the
// trace holds exactly the frames asked for, at the frame rate and on the screen asked for.
TEST(SceneTrace, AShortRunIsTracedFrameByFrameOnTheScreenAndAtTheRateAskedFor) {
    // columns: flags, expected screen, frame rate, traced every n frames, field of view
    struct Case {
        const char* flags;
        int width;
        int height;
        int fps;
        int every;
        float fov;
    } cases[] = {
        {"", 540, 960, 60, 1, 60.0f},
        {"--screen 1080x2340", 1080, 2340, 60, 1, 70.26f},
        {"--screen 1080x1440 --fps 30 --trace-every 3", 1080, 1440, 30, 3, 46.83f},
        {"--fps 120 --trace-every 4", 540, 960, 120, 4, 60.0f},
    };
    const std::set<std::string> roles = {"player", "member", "friend", "enemy", "boss"};
    const std::set<std::string> buttons = {"pause", "resume", "restart",  "next",
                                           "retry", "sound",  "vibration"};
    constexpr int kFrames = 240;
    for (const Case& c : cases) {
        TempDir scratch, data;
        const auto file = scratch / "trace.jsonl";
        GambitProcess run = GambitProcess::Run(
            "--headless --autoplay --level 1 --no-analytics --frames " + std::to_string(kFrames) +
                " --data-dir " + data.path().string() + " --trace " + file.string() + " " + c.flags,
            scratch);
        ASSERT_EQ(run.exitCode, 0) << c.flags << "\n" << run.output;
        const std::vector<nlohmann::json> trace = ReadJsonLines(file);
        ASSERT_EQ(trace.size(), static_cast<std::size_t>(kFrames / c.every)) << c.flags;
        bool moved = false;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            const nlohmann::json& line = trace[i];
            const long frame = static_cast<long>((i + 1) * static_cast<std::size_t>(c.every));
            ASSERT_EQ(line.at("frame"), frame) << c.flags;
            EXPECT_NEAR(line.at("time").get<float>(), static_cast<float>(frame) / c.fps, 1e-3f)
                << c.flags << " frame " << frame;
            EXPECT_EQ(line.at("timeScale"), 1) << c.flags;
            EXPECT_EQ(line.at("screen"), nlohmann::json::array({c.width, c.height})) << c.flags;
            EXPECT_NEAR(line.at("camera").at("fov").get<float>(), c.fov, 0.01f) << c.flags;
            EXPECT_TRUE(IsVector(line.at("camera").at("position"))) << c.flags;
            for (const nlohmann::json& button : line.at("ui")) {
                EXPECT_TRUE(buttons.count(button.at("name").get<std::string>())) << button;
                const std::vector<float> rect = button.at("rect").get<std::vector<float>>();
                ASSERT_EQ(rect.size(), 4u);
                EXPECT_TRUE(rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= c.width &&
                            rect[1] + rect[3] <= c.height)
                    << c.flags << ": " << button;
            }
            int players = 0;
            for (const nlohmann::json& piece : line.at("pieces")) {
                const std::string role = piece.at("role");
                EXPECT_TRUE(roles.count(role)) << role;
                players += role == "player" ? 1 : 0;
                EXPECT_GE(piece.at("level").get<int>(), 1) << piece;
                EXPECT_TRUE(IsVector(piece.at("position"))) << piece;
                EXPECT_TRUE(IsVector(piece.at("up"))) << piece;
                EXPECT_TRUE(piece.at("knocked").is_boolean()) << piece;
                EXPECT_TRUE(piece.at("distance").is_number() || piece.at("distance").is_null());
                EXPECT_TRUE(piece.at("offset").is_number() || piece.at("offset").is_null());
            }
            EXPECT_EQ(players, 1) << c.flags << " frame " << frame;
            const nlohmann::json& travelled = line.at("pieces")[0].at("distance");
            moved = moved || (travelled.is_number() && travelled.get<float>() > 5.0f);
        }
        EXPECT_TRUE(moved) << c.flags << ": the built-in player runs down the track";
        // The only button while the run is on: the pause button, in the top-right corner.
        const nlohmann::json& ui = trace.back().at("ui");
        ASSERT_EQ(ui.size(), 1u) << ui;
        EXPECT_EQ(ui[0].at("name"), "pause");
        EXPECT_GT(ui[0].at("rect")[0].get<float>(), c.width / 2.0f);
        EXPECT_LT(ui[0].at("rect")[1].get<float>(), c.height / 4.0f);
    }
}

TEST(SceneTrace, TheHeadlessOnlyFlagsAndAnUnwritableTraceAreRefused) {
    TempDir scratch, data;
    const std::string dataDir = " --data-dir " + data.path().string();
    struct Case {
        std::string args;
        std::string expected;
    } cases[] = {
        {"--trace " + (scratch / "t.jsonl").string(), "--trace is for the headless game"},
        {"--screen 1080x2340", "--screen is for the headless game"},
        {"--fps 30", "--fps is for the headless game"},
        {"--headless --screen 1080", "bad value for --screen: 1080"},
        {"--headless --screen 0x960", "bad value for --screen: 0x960"},
        {"--headless --fps 0", "bad value for --fps: 0"},
        {"--headless --trace-every 0", "bad value for --trace-every: 0"},
        {"--headless --frames 2" + dataDir + " --trace " + scratch.path().string(),
         "cannot write the trace " + scratch.path().string()},
    };
    for (const Case& c : cases) {
        GambitProcess run = GambitProcess::Run(c.args, scratch);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.args << "\n" << run.output;
    }
}

}  // namespace
