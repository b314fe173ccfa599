#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "support/SessionRig.h"
#include "support/Tilt.h"
#include "tools/AutoPilot.h"

namespace {

constexpr int kSecond = 60;
constexpr int kLevelFrames = 120 * kSecond;
// Past this a piece reads as fallen over.
constexpr float kUprightDegrees = 20.0f;
constexpr float kDownDegrees = 45.0f;

// A shipped level (or a level of its own) played in the whole game, by the built-in player
// once `Autoplay` is called, with the level's ends counted.
struct LevelSession : SessionRig {
    explicit LevelSession(const std::vector<std::string>& levels) : SessionRig(Folder(levels)) {
        GameAssets& assets = session.assets();
        assets.playerWon.Register([this] { ++won; });
        assets.playerLost.Register([this] { ++lost; });
        assets.bossWon.Register([this] { ++lost; });
        assets.onLevelLoaded.Register([this] { ++loads; });
    }
    static std::filesystem::path Folder(const std::vector<std::string>& levels) {
        folders.emplace_back(std::make_unique<LevelFolder>(levels));
        return folders.back()->path();
    }
    void Autoplay() { session.world().AddSystem<AutoPilot>(session.assets(), session.player()); }
    bool Ended() const { return won + lost > 0; }
    engine::Scenode& Level() { return *session.assets().currentLevelObject.Value().Get(); }
    template <class T>
    std::vector<T*> InLevel() {
        std::vector<T*> found;
        Level().GetComponentsInChildren(found);
        return found;
    }
    std::vector<FriendlyManager*> Members() {
        std::vector<FriendlyManager*> found;
        session.player().followers->GetComponentsInChildren(found);
        return found;
    }
    void PressOn(engine::Scenode& panel, const char* button) {
        ASSERT_TRUE(FramesUntil([&] { return panel.activeInHierarchy(); }, 10 * kSecond) > 0);
        panel.Find(button)->GetComponent<engine::Button>()->onClick.Invoke();
    }

    // The level folders outlive the sessions that read them.
    static inline std::vector<std::unique_ptr<LevelFolder>> folders;
    int won = 0;
    int lost = 0;
    int loads = 0;
};

float FriendTilt(const FriendlyManager& friendly) {
    return TiltDegrees(*friendly.mesh);
}

TEST(PiecesStayPut, FriendsStandWhereTheLevelPlacedThemAndMembersRunUpright) {
    // The shipped levels where friends were seen falling over before the first touch.
    for (int number : {1, 3, 4, 7, 12, 25}) {
        SCOPED_TRACE("level " + std::to_string(number));
        LevelSession game({SessionRig::ShippedLevel(number)});
        ASSERT_TRUE(game.started);
        game.Frames(3);
        std::vector<FriendlyManager*> friends = game.InLevel<FriendlyManager>();
        ASSERT_FALSE(friends.empty());
        std::vector<engine::Vec3> placed;
        for (FriendlyManager* friendly : friends) {
            placed.push_back(friendly->mesh->position());
        }
        game.Frames(3 * kSecond);  // waiting for the first touch
        for (std::size_t i = 0; i < friends.size(); ++i) {
            EXPECT_LT(FriendTilt(*friends[i]), kUprightDegrees) << "friend " << i;
            EXPECT_LT((friends[i]->mesh->position() - placed[i]).Magnitude(), 0.05f)
                << "friend " << i;
        }
        game.Autoplay();
        // Up to the end marker, where the crowd leaves its formation to merge.
        bool reachedEnd = false;
        game.session.assets().onPlayerReachEnd.Register(
            [&](engine::Collider*) { reachedEnd = true; });
        float worstMember = 0.0f;
        ASSERT_GT(game.FramesUntil(
                      [&] {
                          for (FriendlyManager* member : game.Members()) {
                              if (!member->IsDead()) {
                                  worstMember = std::max(worstMember, FriendTilt(*member));
                              }
                          }
                          return reachedEnd || game.Ended();
                      },
                      kLevelFrames),
                  0);
        EXPECT_LT(worstMember, kUprightDegrees);
    }
}

// A level whose crowd makes the piece so big that its push sails over the boss.
std::string OutgrownBossLevel() {
    std::ifstream in(std::filesystem::path(GAMBIT_TEST_DIR) / "scenario" / "levels" /
                     "outgrown_boss.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PiecesStayPut, ABeatenBossLiesDownAndStaysDownBehindTheWin) {
    // Bosses of every shape but the King, on roads of all kinds, and one the piece outgrew.
    std::vector<std::pair<std::string, std::string>> levels;
    for (int number : {2, 5, 8, 13, 20, 30}) {
        levels.emplace_back("level " + std::to_string(number), SessionRig::ShippedLevel(number));
    }
    levels.emplace_back("a boss the piece outgrew", OutgrownBossLevel());
    for (const auto& [name, text] : levels) {
        SCOPED_TRACE(name);
        LevelSession game({text});
        ASSERT_TRUE(game.started);
        game.Autoplay();
        ASSERT_GT(game.FramesUntil([&] { return game.Ended(); }, kLevelFrames), 0);
        ASSERT_EQ(game.won, 1);
        const engine::Transform& boss = game.InLevel<BossManager>().front()->body->transform();
        game.Frames(kSecond);
        // Long after YOU WIN shows, while the level waits for NEXT.
        for (int frame = 0; frame < 8 * kSecond; ++frame) {
            game.Frames(1);
            ASSERT_GT(TiltDegrees(boss), kDownDegrees) << "frame " << frame;
        }
    }
}

// Straight roads: one won with the friend on the way, one lost at the boss, and one that starts
// far from the world's origin and heads along +x.
const char* const kWonLevel =
    "{\"name\": \"Won\", \"track\": {\"points\": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]},"
    " \"friends\": [{\"distance\": 8, \"x\": 0, \"level\": 1}], \"boss\": {\"level\": 1}}";
const char* const kLostLevel =
    "{\"name\": \"Lost\", \"track\": {\"points\": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]},"
    " \"boss\": {\"level\": 6}}";
const char* const kFarLevel =
    "{\"name\": \"Far\", \"track\": {\"points\": [[40,0,30],[50,0,30],[60,0,30],[70,0,30]]},"
    " \"boss\": {\"level\": 1}}";

// The player's piece at a level's start: standing, where the track begins, and facing along it.
void ExpectStandingAtTheStart(LevelSession& game, const engine::Vec3& start,
                              const engine::Vec3& heading) {
    const PlayerComposition& player = game.session.player();
    for (int frame = 0; frame < 2 * kSecond; ++frame) {
        game.Frames(1);
        const engine::Vec3 at = player.piece->transform().position();
        ASSERT_LT((at - start).Magnitude(), 0.05f) << "frame " << frame;
        ASSERT_LT(TiltDegrees(player.piece->transform()), 1.0f) << "frame " << frame;
        // The animator moves the shown look under the piece: a fall is played there.
        const engine::Scenode& look = player.animation->currentAnimation->node();
        ASSERT_LT(TiltDegrees(look.transform()), kUprightDegrees) << "frame " << frame;
        ASSERT_GT(engine::Vec3::Dot(player.piece->transform().forward(), heading), 0.99f)
            << "frame " << frame;
        // A piece set back to its first shape is no evolution to celebrate.
        ASSERT_FALSE(game.session.effects().evolution->IsAlive()) << "frame " << frame;
    }
}

TEST(PiecesStayPut, ThePieceStandsUprightAtTheTrackStartAtEveryLevelLoadWithoutABurst) {
    struct Case {
        const char* name;
        std::vector<std::string> levels;
        const char* panelButton;  // pressed at the first level's end; null: the first load
        engine::Vec3 start;
        engine::Vec3 heading;
    };
    const Case cases[] = {
        {"RETRY after a loss at the boss", {kLostLevel}, "RetryButton", {0, 0, 0}, {0, 0, 1}},
        {"NEXT after a win", {kWonLevel, kFarLevel}, "NextButton", {40, 0, 30}, {1, 0, 0}},
        {"a track away from the origin", {kFarLevel}, nullptr, {40, 0, 30}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSession game(c.levels);
        ASSERT_TRUE(game.started);
        ASSERT_GT(game.FramesUntil([&] { return game.loads == 1; }, kSecond), 0);
        if (c.panelButton) {
            game.Frames(3);
            game.TapField();
            ASSERT_GT(game.FramesUntil([&] { return game.Ended(); }, kLevelFrames), 0);
            InterfaceComposition& ui = game.session.interface();
            game.PressOn(game.won ? *ui.winPanel : *ui.losePanel, c.panelButton);
            ASSERT_GT(game.FramesUntil([&] { return game.loads == 2; }, 10 * kSecond), 0);
        }
        ExpectStandingAtTheStart(game, c.start, c.heading);
    }
}

}  // namespace
