/*
 * Plays levels without a window in fixed time steps and gathers how each run went. Prove loads the
 * set and hands it to PlayAll, which spreads the runs over the pool; Play makes one run of one
 * level, and PlayInOneSession goes through the set until a loss. Inside a run the game reports
 * through its events, whose handlers fill in the result while the frame loop drives the session.
 * The rows that come out are what PrintTable sums up.
 */
#include "app/LevelProof.h"

#include <algorithm>
#include <optional>

#include "engine/core/WorkerPool.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "game/Composition/GameSession.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/Presentation/LevelAdvance.h"
#include "tools/AutoPilot.h"
#include "tools/EnemySightings.h"
#include "tools/PlayerTier.h"
#include "tools/TempDataDir.h"
#include "tools/TouchScript.h"
#include "tools/TouchScriptPlayer.h"

namespace {

// Each frame steps the game by the same time however long it took to compute, so a busy machine
// does not change a run.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Five minutes of game time: a level that has not ended by then never will.
constexpr long kMostFrames = 18000;
// The finger lands, which starts the run, and then stays where it is.
constexpr const char* kHeldFinger = "frame 5 down 270 300\n";
// The session's own seed, as a game started without one has it.
constexpr std::uint32_t kProofSeed = 1;

// Exactly one source of input goes into the world: the autopilot when there is a tier, or else the
// finger that is held still.
void AddPlayer(GameSession& session, const PlayerTier* tier, std::uint32_t seed) {
    engine::World& world = session.world();
    if (tier) {
        world.AddSystem<AutoPilot>(session.assets(), session.player(), *tier, seed);
        return;
    }
    std::string error;
    std::optional<TouchScript> script = TouchScript::Parse(kHeldFinger, "held finger", error);
    world.AddSystem<TouchScriptPlayer>(std::move(*script));
}

// A session of the proof's own, in a data folder that goes with `data`, starting at
// `levelIndex` and moving on by itself after each level; false when it cannot start.
bool StartProofSession(GameSession& session, TempDataDir& data, const LevelLibrary& levels,
                       int levelIndex, std::uint32_t seed) {
    std::string error;
    if (!data.Create(error)) {
        return false;
    }
    GameSession::Options options;
    options.dataDir = data.path();
    options.levels = &levels;
    options.analytics = false;
    options.seed = seed;
    options.flow.forceLevel = true;
    options.flow.forceLevelIndex = levelIndex;
    std::vector<std::string> problems;
    return session.Start(options, problems);
}

// Whether the game's picture shows `world` this frame.
bool OnScreen(const engine::World& world, const engine::Vec3& at) {
    // Without a main camera nothing counts as shown, so a member lost then is counted as lost off
    // screen.
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        return false;
    }
    const engine::ScreenProjection view(*camera);
    const engine::Vec3 pixel = view.Project(at);
    // Depth is tested as well as x and y, because a point behind the camera can still project to a
    // place inside the picture. The edges themselves count as inside.
    return pixel.z > view.nearPlane() && pixel.x >= 0.0f &&
           pixel.x <= static_cast<float>(camera->pixelWidth()) && pixel.y >= 0.0f &&
           pixel.y <= view.height();
}

}  // namespace

// The handlers are registered after the session has started and before its first frame here, and
// they write into `run` and `reachedBoss` by reference. When the session cannot start, the result
// is a default Run: not ended, not won, with strength 0.
LevelProof::Run LevelProof::Play(const LevelLibrary& levels, int levelIndex, const PlayerTier* tier,
                                 std::uint32_t seed) {
    Run run;
    // Declared before the session, so the folder is still there while the session is destroyed.
    TempDataDir data;
    GameSession session;
    if (!StartProofSession(session, data, levels, levelIndex, seed)) {
        return run;
    }
    AddPlayer(session, tier, seed);
    GameAssets& assets = session.assets();
    const PlayerComposition& player = session.player();
    bool reachedBoss = false;
    // Strength is read at the moment of arrival, so a run beaten on the road keeps strength 0 and
    // its margin is minus the boss level.
    assets.onPlayerReachEnd.Register([&](engine::Collider*) {
        reachedBoss = true;
        run.strength = player.manager->Strength();
    });
    // Only the first end counts; a later win or fail event in the same frame changes nothing. A
    // fail before the piece reached the end is a loss on the road, and a fail after it is a loss
    // to the boss.
    auto end = [&](bool won) {
        if (!run.ended) {
            run.ended = true;
            run.won = won;
            run.lostOnRoad = !won && !reachedBoss;
            run.gameSeconds = session.world().time().time();
        }
    };
    assets.onMemberLostAt.Register([&](engine::Vec3 at) {
        ++run.membersLost;
        run.membersLostOffScreen += OnScreen(session.world(), at) ? 0 : 1;
    });
    assets.onLevelWin.Register([&] { end(true); });
    assets.onLevelFail.Register([&] { end(false); });
    // The built-in player reads the road ahead whatever the picture shows.
    const float reaction = tier && tier->seesOnlyTheScreen() ? tier->reactionSeconds : 0.0f;
    EnemySightings sightings(assets, player, reaction, session.interface().popupLayer);
    for (long frame = 0; frame < kMostFrames && !run.ended; ++frame) {
        session.Frame(kFrameSeconds);
        // Looks after the frame has run, at the world as that frame left it.
        sightings.Look(session.world());
        // Keeps the highest stage seen after any frame, so dropping back later does not lower it.
        run.bestShape = std::max(run.bestShape, assets.evolutionIndex.Value());
    }
    run.lossesToHiddenEnemies = sightings.lossesToHiddenEnemies();
    run.longestHiddenBeforeLoss = sightings.longestHiddenBeforeLoss();
    return run;
}

// One session carries on from level to level, so unlike in Play a level here starts with whatever
// the session brings from those before it.
int LevelProof::PlayInOneSession(const LevelLibrary& levels) {
    TempDataDir data;
    GameSession session;
    if (!StartProofSession(session, data, levels, 0, kProofSeed)) {
        return 0;
    }
    AddPlayer(session, &PlayerTier::kBuiltIn, kProofSeed);
    int won = 0;
    bool lost = false;
    session.assets().onLevelWin.Register([&] { ++won; });
    session.assets().onLevelFail.Register([&] { lost = true; });
    const long count = static_cast<long>(levels.levels().size());
    // The frame limit is shared by the whole set: 20 levels get 360000 frames together, and a slow
    // level may use what quick ones left. Winning the last level ends the loop, before the session
    // can move on and count further wins.
    for (long frame = 0; frame < kMostFrames * count && !lost && won < count; ++frame) {
        session.Frame(kFrameSeconds);
    }
    return won;
}

std::vector<LevelProof::Outcome> LevelProof::PlayAll(const LevelLibrary& levels,
                                                     engine::WorkerPool& pool,
                                                     int& wonInOneSession) {
    // Sized before the jobs start and never resized, so the references the jobs take stay valid
    // and no lock is needed. The jobs write through references to locals, so the pool's Run must
    // not return before all of them are done.
    std::vector<Outcome> outcomes(levels.levels().size());
    // The one-session run is the longest job, so it goes first; every other job is one level
    // played one way, and writes only its own half of its level's outcome.
    pool.Run(2 * outcomes.size() + 1, [&](std::size_t job) {
        if (job == 0) {
            wonInOneSession = PlayInOneSession(levels);
            return;
        }
        // Jobs 1 and 2 are level 0, 3 and 4 level 1, and so on, with the odd one steered: job 5
        // gives (5 - 1) / 2 = 2, steered, and job 6 gives 5 / 2 = 2, not steered.
        const std::size_t level = (job - 1) / 2;
        const bool steer = job % 2 == 1;
        Outcome& outcome = outcomes[level];
        (steer ? outcome.autoplay : outcome.unsteered) = Play(
            levels, static_cast<int>(level), steer ? &PlayerTier::kBuiltIn : nullptr, kProofSeed);
    });
    return outcomes;
}

// True says that the set was loaded and played, not that its levels passed; that is asked of each
// row with passed(). Rows are added to what `rows` already holds.
bool LevelProof::Prove(const std::filesystem::path& levelDir, engine::WorkerPool& pool,
                       std::vector<Row>& rows, int& wonInOneSession,
                       std::vector<std::string>& problems) {
    LevelLibrary library;
    if (!library.Load(levelDir, problems)) {
        return false;
    }
    const std::vector<LevelData>& levels = library.levels();
    const std::vector<Outcome> outcomes = PlayAll(library, pool, wonInOneSession);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Row row;
        row.number = static_cast<int>(i) + 1;
        row.file = levels[i].file;
        row.friends = static_cast<int>(levels[i].friends.size());
        row.enemies = static_cast<int>(levels[i].enemies.size());
        row.bossLevel = levels[i].bossLevel;
        row.unsteeredMayWin = i == 0;
        row.autoplay = outcomes[i].autoplay;
        row.unsteered = outcomes[i].unsteered;
        rows.push_back(row);
    }
    return true;
}

namespace {

// `ended` is asked first, because a run that was cut off also has `won` false and would read as
// lost.
const char* Result(const LevelProof::Run& run) {
    return !run.ended ? "no end" : run.won ? "won" : "lost";
}

}  // namespace

void LevelProof::PrintTable(const std::vector<Row>& rows, int wonInOneSession, float wallSeconds,
                            std::FILE* out) {
    std::fprintf(
        out,
        "| level | file | run (s) | friends | enemies | boss | strength | margin | shape | "
        "built-in player | never steers | proof |\n"
        "|---:|---|---:|---:|---:|---:|---:|---:|---|---|---|---|\n");
    int passed = 0;
    for (const Row& row : rows) {
        passed += row.passed() ? 1 : 0;
        const std::string file = std::filesystem::path(row.file).filename().string();
        std::fprintf(out, "| %d | %s | %.1f | %d | %d | %d | %ld | %+ld | %s | %s | %s%s | %s |\n",
                     row.number, file.c_str(), static_cast<double>(row.autoplay.gameSeconds),
                     row.friends, row.enemies, row.bossLevel, row.autoplay.strength, row.margin(),
                     PieceTypeName(row.autoplay.bestShape), Result(row.autoplay),
                     Result(row.unsteered), row.unsteeredMayWin ? " (teaching level)" : "",
                     row.passed() ? "ok" : "FAILED");
    }
    // Sums both runs of each level but not the one-session run, although that run takes its share
    // of the wall time.
    float gameSeconds = 0.0f;
    for (const Row& row : rows) {
        gameSeconds += row.autoplay.gameSeconds + row.unsteered.gameSeconds;
    }
    // The wall time is held to at least a millisecond so that the speed never divides by zero; 600
    // s of game time in 20 s prints as 30x.
    std::fprintf(out,
                 "\n%d of %zu levels proved: %.0f s of game time in %.1f s of wall time (%.0fx "
                 "real time).\n",
                 passed, rows.size(), static_cast<double>(gameSeconds),
                 static_cast<double>(wallSeconds),
                 static_cast<double>(gameSeconds / std::max(wallSeconds, 1e-3f)));
    std::fprintf(
        out, "The whole set in one session with the built-in player: %d of %zu won%s.\n",
        wonInOneSession, rows.size(),
        static_cast<std::size_t>(wonInOneSession) == rows.size() ? "" : " before the first loss");
}
