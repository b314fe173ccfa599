#include "app/LevelProof.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "engine/platform/TouchScript.h"
#include "engine/platform/TouchScriptPlayer.h"
#include "game/Composition/GameSession.h"
#include "game/Composition/LevelAdvance.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "tools/AutoPilot.h"
#include "tools/TempDataDir.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Five minutes of game time: a level that has not ended by then never will.
constexpr long kMostFrames = 18000;
// The finger lands, which starts the run, and then stays where it is.
constexpr const char* kHeldFinger = "frame 5 down 270 300\n";

void AddPlayer(GameSession& session, bool steer) {
    engine::World& world = session.world();
    if (steer) {
        world.AddSystem<AutoPilot>(session.assets(), session.player());
        return;
    }
    std::string error;
    std::optional<engine::TouchScript> script =
        engine::TouchScript::Parse(kHeldFinger, "held finger", error);
    world.AddSystem<engine::TouchScriptPlayer>(std::move(*script));
}

// A session of the proof's own, in a data folder that goes with `data`, starting at
// `levelIndex` and moving on by itself after each level; false when it cannot start.
bool StartProofSession(GameSession& session, TempDataDir& data, const LevelLibrary& levels,
                       int levelIndex) {
    std::string error;
    if (!data.Create(error)) {
        return false;
    }
    GameSession::Options options;
    options.dataDir = data.path();
    options.levels = &levels;
    options.analytics = false;
    options.flow.forceLevel = true;
    options.flow.forceLevelIndex = levelIndex;
    std::vector<std::string> problems;
    return session.Start(options, problems);
}

}  // namespace

LevelProof::Run LevelProof::Play(const LevelLibrary& levels, int levelIndex, bool steer) {
    Run run;
    TempDataDir data;
    GameSession session;
    if (!StartProofSession(session, data, levels, levelIndex)) {
        return run;
    }
    AddPlayer(session, steer);
    GameAssets& assets = session.assets();
    const PlayerComposition& player = session.player();
    assets.onPlayerReachEnd.Register(
        [&](engine::Collider*) { run.strength = player.manager->Strength(); });
    // The stage is reset at the load, before this listener hears of it, and only rises after.
    assets.onEvolutionIndexChanged.Register(
        [&](int stage) { run.stage = std::max(run.stage, stage); });
    auto end = [&](bool won) {
        if (!run.ended) {
            run.ended = true;
            run.won = won;
            run.gameSeconds = session.world().time().time();
        }
    };
    assets.onLevelWin.Register([&] { end(true); });
    assets.onLevelFail.Register([&] { end(false); });
    for (long frame = 0; frame < kMostFrames && !run.ended; ++frame) {
        session.Frame(kFrameSeconds);
    }
    return run;
}

int LevelProof::PlayInOneSession(const LevelLibrary& levels) {
    TempDataDir data;
    GameSession session;
    if (!StartProofSession(session, data, levels, 0)) {
        return 0;
    }
    AddPlayer(session, true);
    int won = 0;
    bool lost = false;
    session.assets().onLevelWin.Register([&] { ++won; });
    session.assets().onLevelFail.Register([&] { lost = true; });
    const long count = static_cast<long>(levels.levels().size());
    for (long frame = 0; frame < kMostFrames * count && !lost && won < count; ++frame) {
        session.Frame(kFrameSeconds);
    }
    return won;
}

LevelProof::Outcome LevelProof::PlayBothWays(const LevelLibrary& levels, int levelIndex) {
    return {Play(levels, levelIndex, true), Play(levels, levelIndex, false)};
}

std::vector<LevelProof::Outcome> LevelProof::PlayAll(const LevelLibrary& library, int jobs) {
    const int levels = static_cast<int>(library.levels().size());
    std::vector<Outcome> outcomes(static_cast<std::size_t>(levels));
    struct Child {
        pid_t pid;
        int pipe;
        int level;
    };
    std::vector<Child> running;
    auto collect = [&](const Child& child) {
        Outcome outcome;
        // A child that died leaves its level unplayed, and so failed.
        if (read(child.pipe, &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome)) {
            outcomes[static_cast<std::size_t>(child.level)] = outcome;
        }
        close(child.pipe);
        waitpid(child.pid, nullptr, 0);
    };
    for (int level = 0; level < levels; ++level) {
        if (static_cast<int>(running.size()) >= std::max(jobs, 1)) {
            collect(running.front());
            running.erase(running.begin());
        }
        int ends[2];
        const pid_t pid = pipe(ends) == 0 ? fork() : -1;
        if (pid == 0) {
            close(ends[0]);
            const Outcome outcome = PlayBothWays(library, level);
            const bool written =
                write(ends[1], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
            _exit(written ? 0 : 1);
        }
        if (pid < 0) {
            // No process to spare: play it here.
            outcomes[static_cast<std::size_t>(level)] = PlayBothWays(library, level);
            continue;
        }
        close(ends[1]);
        running.push_back({pid, ends[0], level});
    }
    for (const Child& child : running) {
        collect(child);
    }
    return outcomes;
}

bool LevelProof::Prove(const std::filesystem::path& levelDir, int jobs, std::vector<Row>& rows,
                       int& wonInOneSession, std::vector<std::string>& problems) {
    LevelLibrary library;
    if (!library.Load(levelDir, problems)) {
        return false;
    }
    const std::vector<LevelData>& levels = library.levels();
    const std::vector<Outcome> outcomes = PlayAll(library, jobs);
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
    wonInOneSession = PlayInOneSession(library);
    return true;
}

namespace {

std::string_view ShapeName(int stage) {
    const int last = static_cast<int>(kPieceTypeNames.size()) - 1;
    return kPieceTypeNames[static_cast<std::size_t>(std::clamp(stage, 0, last))];
}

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
                     ShapeName(row.autoplay.stage).data(), Result(row.autoplay),
                     Result(row.unsteered), row.unsteeredMayWin ? " (teaching level)" : "",
                     row.passed() ? "ok" : "FAILED");
    }
    float gameSeconds = 0.0f;
    for (const Row& row : rows) {
        gameSeconds += row.autoplay.gameSeconds + row.unsteered.gameSeconds;
    }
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
