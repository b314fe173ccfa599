#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/SessionRig.h"
#include "tools/AutoPilot.h"
#include "tools/PlayerTier.h"

namespace {

// A straight road with friends waiting on alternate sides, out of reach of a piece that never
// steers, and close enough together that each asks for a quick move across: every one gathered
// is a move the finger made in time and on target.
constexpr int kFriends = 8;
std::string FriendsAside() {
    std::string friends;
    for (int i = 0; i < kFriends; ++i) {
        friends += std::string(i ? ", " : "") + "{\"distance\": " + std::to_string(24 + 5 * i) +
                   ", \"x\": " + (i % 2 ? "-1.6" : "1.6") + ", \"level\": 1}";
    }
    return "{\"name\": \"Aside\", \"track\": {\"points\": "
           "[[0,0,0],[0,0,40],[0,0,80],[0,0,130]]}, \"friends\": [" +
           friends + "], \"boss\": {\"level\": 1}}";
}

struct Behaviour {
    float firstMove = 0.0f;  // seconds from the run's start to the first step aside
    float gathered = 0.0f;   // friends in the crowd at the road's end
};

// One run of `tier` on the road, in the game as it is composed.
Behaviour PlayOnce(const LevelFolder& road, const PlayerTier& tier, std::uint32_t seed) {
    SessionRig rig(road.path());
    EXPECT_TRUE(rig.started);
    GameSession& session = rig.session;
    session.world().AddSystem<AutoPilot>(session.assets(), session.player(), tier, seed);
    Behaviour seen;
    float started = -1.0f;
    bool ended = false;
    session.assets().onPlayerReachEnd.Register([&](engine::Collider*) {
        seen.gathered = static_cast<float>(session.player().followers->childCount());
        ended = true;
    });
    rig.FramesUntil(
        [&] {
            const float now = session.world().time().time();
            if (started < 0.0f && session.assets().isGamePlayStarted.Value()) {
                started = now;
            }
            const float x = session.player().piece->transform().localPosition().x;
            if (started >= 0.0f && seen.firstMove == 0.0f && std::fabs(x) > 0.3f) {
                seen.firstMove = now - started;
            }
            return ended;
        },
        60 * 60);
    EXPECT_TRUE(ended) << tier.name << " seed " << seed;
    return seen;
}

Behaviour Average(const LevelFolder& road, const PlayerTier& tier) {
    constexpr int kSeeds = 4;
    Behaviour sum;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const Behaviour one = PlayOnce(road, tier, seed);
        sum.firstMove += one.firstMove / kSeeds;
        sum.gathered += one.gathered / kSeeds;
    }
    return sum;
}

TEST(SimulatedPlayer, TheWeakerTheTierTheLaterItStepsAsideAndTheFewerFriendsItGathers) {
    const LevelFolder road({FriendsAside()});
    // From the most able to the least: each reacts no sooner and gathers no more than the
    // one before it.
    const PlayerTier* order[] = {&PlayerTier::kBuiltIn, PlayerTier::Find("skilled"),
                                 PlayerTier::Find("casual"), PlayerTier::Find("novice")};
    Behaviour table[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(order[i], nullptr);
        table[i] = Average(road, *order[i]);
    }
    EXPECT_EQ(table[0].gathered, kFriends) << "the built-in player misses nothing";
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(table[i].firstMove, table[i - 1].firstMove) << order[i]->name;
        EXPECT_LE(table[i].gathered, table[i - 1].gathered) << order[i]->name;
    }
    // A person is visibly slower than the built-in player, and a novice than a skilled one.
    EXPECT_GT(table[1].firstMove,
              table[0].firstMove + PlayerTier::Find("skilled")->reactionSeconds * 0.5f);
    EXPECT_GT(table[3].firstMove, table[1].firstMove + 0.2f);
    EXPECT_LT(table[3].gathered, table[1].gathered - 1.0f);
}

}  // namespace
