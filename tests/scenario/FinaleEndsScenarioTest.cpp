#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/Composition/GameSession.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "support/SessionRig.h"
#include "support/TempDir.h"
#include "tools/TouchScript.h"
#include "tools/TouchScriptPlayer.h"

namespace {

constexpr float kEndsFrameSeconds = 1.0f / 60.0f;
// The game's run speed is 9 units a second: the longest track takes some 230 s.
constexpr long kMostFrames = 60L * 300;
constexpr long kTenSeconds = 600;
// The finger lands, which starts the run, and stays: the piece runs along the centre line
// through the friends standing on it.
constexpr const char* kHeldFinger = "frame 5 down 270 300\n";

struct Finale {
    bool ended = false;
    bool won = false;
    bool shownAsWinner = false;
    long framesAfterTheEnd = -1;
};

std::string Point(float x, float z) {
    return "[" + std::to_string(x) + ", 0, " + std::to_string(z) + "]";
}

// One segment straight down +z, or 2 to 8 segments that wander sideways.
std::string TrackPoints(engine::Random& random, bool curved, float length) {
    const int segments = curved ? random.Range(2, 9) : 1;
    const float step = length / static_cast<float>(segments);
    std::string points = Point(0, 0);
    float x = 0;
    for (int i = 1; i <= segments; ++i) {
        const float nextX = curved ? random.Range(-0.25f, 0.25f) * step : 0.0f;
        const float z0 = step * static_cast<float>(i - 1);
        for (float share : {1.0f / 3.0f, 2.0f / 3.0f, 1.0f}) {
            points += ", " + Point(x + (nextX - x) * share, z0 + step * share);
        }
        x = nextX;
    }
    return points;
}

// Three friends on the centre line and a boss one level below what they bring, or level with it.
std::string LevelText(engine::Random& random, bool curved, float length, bool bossWeaker) {
    std::string friends;
    int strength = 1;
    for (int i = 0; i < 3; ++i) {
        const int level = random.Range(1, 4);
        strength += level;
        friends += std::string(i ? ", " : "") + "{\"distance\": " + std::to_string(10 + 4 * i) +
                   ", \"x\": 0, \"level\": " + std::to_string(level) + "}";
    }
    const int boss = bossWeaker ? strength - 1 : strength;
    return "{\"name\": \"Sweep\", \"track\": {\"autoControlPoints\": " +
           std::string(curved ? "true" : "false") + ", \"points\": [" +
           TrackPoints(random, curved, length) + "]}, \"friends\": [" + friends +
           "], \"boss\": {\"level\": " + std::to_string(boss) + "}}";
}

Finale PlayFinale(const std::string& levelText) {
    LevelFolder folder({levelText});
    LevelLibrary library;
    std::vector<std::string> problems;
    Finale finale;
    if (!library.Load(folder.path(), problems)) {
        ADD_FAILURE() << problems.front();
        return finale;
    }
    TempDir data;
    GameSession::Options options;
    options.dataDir = data.path();
    options.levels = &library;
    options.analytics = false;
    GameSession session;
    if (!session.Start(options, problems)) {
        ADD_FAILURE() << problems.front();
        return finale;
    }
    std::string error;
    session.world().AddSystem<TouchScriptPlayer>(
        std::move(*TouchScript::Parse(kHeldFinger, "held finger", error)));
    GameAssets& assets = session.assets();
    long endFrame = -1;
    assets.onPlayerReachEnd.Register([&](engine::Collider*) {
        endFrame = session.world().time().frameCount();
        finale.shownAsWinner = session.player().manager->Strength() > library.levels()[0].bossLevel;
    });
    auto end = [&](bool won) {
        if (!finale.ended && endFrame >= 0) {
            finale.ended = true;
            finale.won = won;
            finale.framesAfterTheEnd = session.world().time().frameCount() - endFrame;
        }
    };
    assets.onLevelWin.Register([&] { end(true); });
    assets.onLevelFail.Register([&] { end(false); });
    for (long frame = 0; frame < kMostFrames && !finale.ended; ++frame) {
        if (endFrame >= 0 && session.world().time().frameCount() - endFrame > kTenSeconds) {
            break;
        }
        session.Frame(kEndsFrameSeconds);
    }
    return finale;
}

// Every finale ends within ten seconds of the end of the track, as the shown strength
// decided it, whatever the track. Pushes used to stop short on long straight tracks and on
// some curved ones of the shipped lengths, and the level never ended. GAMBIT_FINALE_SWEEP=N
// plays N random tracks of each kind from 100 to 2,000 units instead of the table.
TEST(FinaleEnds, EveryFinaleEndsWithinTenSecondsOfTheTracksEndAsTheStrengthDecided) {
    struct Case {
        bool curved;
        float length;
        bool bossWeaker;
        std::uint32_t seed;  // of the friends' levels and the curves
    };
    // Short tracks that always ended, and long or curved ones whose push used to stop short.
    std::vector<Case> cases = {
        {false, 100, true, 1},      {true, 183, false, 4},        {true, 279, true, 5},
        {false, 708.99f, true, 11}, {false, 1299.22f, false, 23}, {true, 829.56f, false, 10},
        {true, 1633.72f, true, 32},
    };
    if (const char* sweep = std::getenv("GAMBIT_FINALE_SWEEP")) {
        engine::Random random;
        random.Seed(24);
        cases.clear();
        for (int i = 0; i < std::atoi(sweep); ++i) {
            for (bool curved : {false, true}) {
                cases.push_back({curved, random.Range(100.0f, 2000.0f), random.Value() < 0.5f,
                                 static_cast<std::uint32_t>(cases.size() + 1)});
            }
        }
    }
    int won = 0;
    long slowest = 0;
    int stalled = 0;
    for (const Case& c : cases) {
        engine::Random random;
        random.Seed(c.seed);
        const std::string level = LevelText(random, c.curved, c.length, c.bossWeaker);
        SCOPED_TRACE(level);
        const Finale finale = PlayFinale(level);
        if (!finale.ended) {
            ADD_FAILURE() << "no end: " << (c.curved ? "curved " : "straight ") << c.length
                          << (c.bossWeaker ? " weaker" : " as strong") << " seed " << c.seed;
            ++stalled;
            continue;
        }
        EXPECT_LE(finale.framesAfterTheEnd, kTenSeconds);
        EXPECT_EQ(finale.won, finale.shownAsWinner);
        won += finale.won ? 1 : 0;
        slowest = std::max(slowest, finale.framesAfterTheEnd);
    }
    std::printf("%zu finales, %d never ended, %d won; the slowest ended %ld frames after the end\n",
                cases.size(), stalled, won, slowest);
}

}  // namespace
