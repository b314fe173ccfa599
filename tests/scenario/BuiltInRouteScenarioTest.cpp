#include <gtest/gtest.h>

#include <string>

#include "support/SessionRig.h"
#include "tools/AutoPilot.h"

namespace {

// A straight road whose boss asks for everything the pieces offer.
std::string Road(const std::string& friends, const std::string& enemies, int boss) {
    return "{\"name\": \"Route\", \"track\": {\"points\": [[0,0,0],[0,0,30],[0,0,60],[0,0,90]]},"
           " \"friends\": [" +
           friends + "], \"enemies\": [" + enemies +
           "], \"boss\": {\"level\": " + std::to_string(boss) + "}}";
}

// What the built-in player brings to the boss of `level`, or -1 where it never got there.
int BroughtToTheBoss(const std::string& level) {
    const LevelFolder road({level});
    SessionRig rig(road.path());
    EXPECT_TRUE(rig.started);
    GameSession& session = rig.session;
    session.world().AddSystem<AutoPilot>(session.assets(), session.player());
    int strength = -1;
    session.assets().onPlayerReachEnd.Register(
        [&](engine::Collider*) { strength = session.player().manager->Strength(); });
    rig.FramesUntil([&] { return strength >= 0 || !session.assets().isGamePlayStarted.Value(); },
                    60 * 40);
    rig.FramesUntil([&] { return strength >= 0; }, 60 * 20);
    return strength;
}

TEST(BuiltInRoute, TheBuiltInPlayerBringsAllThatAWholeLevelSeenAtOnceOffers) {
    struct Case {
        const char* what;
        std::string friends;
        std::string enemies;
        int strength;  // its own level 1, one more per enemy knocked, and its crowd's levels
    };
    const Case cases[] = {
        // The strong piece far down the friend's lane is still a long way off when the friend
        // is passed: there is time to step aside after it.
        {"a friend in a lane that a stronger piece closes further on",
         "{\"distance\": 30, \"x\": 1.5, \"level\": 3}",
         "{\"distance\": 44, \"x\": 1.5, \"level\": 9}", 4},
        // Three enemies in a lane open one after the other, each knocked a level more; the
        // friend across is worth less than the climb.
        {"a ladder over a friend", "{\"distance\": 33, \"x\": 1.3, \"level\": 1}",
         "{\"distance\": 30, \"x\": -1.3, \"level\": 1}, {\"distance\": 33, \"x\": -1.3, "
         "\"level\": 2},"
         " {\"distance\": 36, \"x\": -1.3, \"level\": 3}",
         4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BroughtToTheBoss(Road(c.friends, c.enemies, 1)), c.strength) << c.what;
    }
}

}  // namespace
