/*
 * Parses the command line and hands it to one job: dumping a track, editing, generating,
 * measuring, proving or checking levels, or playing the game. main tests for the jobs in a fixed
 * order and the first match wins, so options of a later job do not start it as well. Each job
 * returns the process exit code: 0 for success, 2 for refused arguments or data, 1 for a failed
 * run or a level that does not pass.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DifficultyPlot.h"
#include "app/DifficultyTable.h"
#include "app/EditRun.h"
#include "app/LevelProof.h"
#include "app/LevelTuner.h"
#include "app/MarginPlot.h"
#include "app/RunLoops.h"
#include "app/SessionRun.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/io/DataDirectory.h"
#include "game/Composition/GameSession.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/LevelFiles/LevelRoadCheck.h"
#include "game/LevelFiles/PropNames.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "tools/EventLog.h"
#include "tools/TrackDump.h"

namespace {

// The asset folder is fixed when the program is built; this is the fallback when the command line
// names no level folder.
std::string DefaultLevelDir() {
    return std::string(GAMBIT_ASSET_DIR) + "/levels";
}

// Refuse returns 2 whatever it is given, so an empty list has to be caught here to exit with 0.
int PrintProblems(const std::vector<std::string>& problems) {
    return problems.empty() ? 0 : Refuse(problems);
}

int ValidateLevels(const std::string& levelDir) {
    LevelLibrary library;
    std::vector<std::string> problems;
    library.Load(levelDir, problems);
    // Problems of loading and of the road go into one list, so a single run reports both kinds.
    // The roads of the levels that the library holds are checked even when loading found fault
    // with something.
    for (const LevelData& level : library.levels()) {
        const std::vector<std::string> road = LevelRoadCheck::Problems(level);
        problems.insert(problems.end(), road.begin(), road.end());
    }
    if (problems.empty()) {
        std::printf("%zu levels OK\n", library.levels().size());
    }
    return PrintProblems(problems);
}

// Exit 1 when a level fails its proof: the data is sound, the level is not.
int ProveLevels(const std::string& levelDir, const std::string& plotFile) {
    std::vector<LevelProof::Row> rows;
    std::vector<std::string> problems;
    const auto started = std::chrono::steady_clock::now();
    // Made after the clock starts, so the printed time includes setting up the workers.
    engine::WorkerPool pool(engine::WorkerPool::CoreCount());
    int wonInOneSession = 0;
    if (!LevelProof::Prove(levelDir, pool, rows, wonInOneSession, problems)) {
        return PrintProblems(problems);
    }
    const float wallSeconds =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    LevelProof::PrintTable(rows, wonInOneSession, wallSeconds, stdout);
    std::string error;
    // The table and chart come before the verdict, so a set that fails its proof still shows
    // where.
    if (!plotFile.empty() && !MarginPlot::Write(rows, plotFile, error)) {
        return Fail(error);
    }
    const bool allPassed =
        std::all_of(rows.begin(), rows.end(), [](const LevelProof::Row& r) { return r.passed(); });
    // Levels that each pass alone are not enough, the set must also be won in one sitting: with 30
    // rows and 29 won in the session the exit code is 1.
    const bool sessionWon = static_cast<std::size_t>(wonInOneSession) == rows.size();
    return allPassed && sessionWon ? 0 : 1;
}

int MeasureDifficulty(const CommandLine& line) {
    constexpr int kDefaultRuns = 10;
    DifficultyTable::Options options;
    // The command line counts levels from 1 and the table from 0: level 3 becomes 2, and 0, no
    // level given, also starts at the first.
    options.firstLevel = std::max(line.level - 1, 0);
    options.levelCount = line.levels;
    // A run count of 0 means none was asked for.
    options.runs = line.runs > 0 ? line.runs : kDefaultRuns;
    options.seed = line.seed;
    options.jobs = engine::WorkerPool::CoreCount();
    std::vector<DifficultyTable::Row> rows;
    std::vector<std::string> problems;
    const auto started = std::chrono::steady_clock::now();
    if (!DifficultyTable::Measure(line.levelDir.empty() ? DefaultLevelDir() : line.levelDir,
                                  options, rows, problems)) {
        return PrintProblems(problems);
    }
    const float wallSeconds =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    DifficultyTable::Print(rows, stdout);
    // On its own line, so that two tables of the same seed compare equal above it.
    std::printf("Played in %.1f s of wall time, %d runs at once.\n",
                static_cast<double>(wallSeconds), options.jobs);
    std::string error;
    // The files are written after the table is printed, so a path that cannot be written costs the
    // exit code but not the measurements. The JSON goes first, and its failure leaves the chart
    // undrawn.
    if (!line.jsonFile.empty() && !DifficultyTable::WriteJson(rows, line.jsonFile, error)) {
        return Fail(error);
    }
    if (!line.plotFile.empty() && !DifficultyPlot::Write(rows, line.plotFile, error)) {
        return Fail(error);
    }
    return 0;
}

// Both ways write the whole set into the `--out` folder from the same count and seed. The tuner
// also plays the levels, so it alone uses the run count and the processor cores.
int GenerateLevels(const CommandLine& line) {
    if (line.outDir.empty()) {
        std::fprintf(stderr, "gambit-run: --generate-levels needs --out DIR\n");
        return 2;
    }
    std::string error;
    if (line.tune) {
        LevelTuner::Options options;
        options.count = line.generateLevels;
        options.seed = line.seed;
        // Without a run count the tuner keeps its own default of 12 per level and tier.
        options.runs = line.runs > 0 ? line.runs : options.runs;
        options.jobs = engine::WorkerPool::CoreCount();
        if (!LevelTuner::Tune(options, line.outDir, stdout, error)) {
            return Fail(error);
        }
    } else if (!LevelFileWriter::GenerateSet(line.generateLevels, line.seed, line.outDir, error)) {
        return Fail(error);
    }
    std::printf("%d levels written to %s\n", line.generateLevels, line.outDir.c_str());
    return 0;
}

// Decides just how much is logged; the choice of job is made in main, so a new batch command has
// to be added in both places. The interactive editor is not counted, while an edit script is.
bool IsBatchCommand(const CommandLine& line) {
    return !line.trackDumpFile.empty() || !line.editScriptFile.empty() || line.generateLevels > 0 ||
           line.proveLevels || line.validateLevels || line.difficulty;
}

// Gathers the session options that the three ways of playing start from. RunWindowed swaps the
// watcher for one that also feeds the platform's sink.
int RunGame(const CommandLine& line) {
    GameSession::Options options;
    options.dataDir = line.dataDir.empty() ? engine::DefaultDataDirectory("gambit-run")
                                           : std::filesystem::path(line.dataDir);
    options.levelDir = line.levelDir.empty() ? DefaultLevelDir() : line.levelDir;
    options.watcher = EventLog::To({line.eventsFile, {}});
    options.seed = line.seed;
    options.analytics = !line.noAnalytics;
    // In the window the player moves on with the end panels' buttons.
    options.flow.autoAdvance = line.headless || line.autoplay;
    // Level 1 is index 0; with 0 the session is left to choose the level itself.
    if (line.level > 0) {
        options.flow.forceLevel = true;
        options.flow.forceLevelIndex = line.level - 1;
    }

    // A replay goes before the choice of headless or window. RunReplay overwrites the data folder,
    // seed, analytics, auto-advance and forced level set above, but keeps the level folder and the
    // watcher.
    if (!line.replayFile.empty()) {
        return RunReplay(options, line);
    }
    return line.headless ? RunHeadless(options, line) : RunWindowed(options, line);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        // The error may quote an argument, so it is printed escaped; the usage text is the
        // program's own and goes out as it is.
        PrintLine("gambit-run: ", error);
        std::fputs(CommandLine::Usage(), stderr);
        return 2;
    }
    // Help that was asked for goes to stdout with exit code 0, unlike the usage shown after a
    // mistake.
    if (line->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    // A batch command's output is its table or its problems; the per-event information lines
    // of the levels it plays (a haptic per hit) would bury them.
    engine::Log::SetQuiet(IsBatchCommand(*line));
    if (!line->trackDumpFile.empty()) {
        return RunTrackDump(line->trackDumpFile, line->trackDumpResolution, line->trackDumpSpacing,
                            std::cout, std::cerr, PropNames::kAll);
    }
    // The edited file selects this job, and a script makes it run unattended instead of opening
    // the editor.
    if (!line->editFile.empty()) {
        return line->editScriptFile.empty() ? RunEditor(*line) : RunEditScript(*line);
    }
    if (line->generateLevels > 0) {
        return GenerateLevels(*line);
    }
    if (line->difficulty) {
        return MeasureDifficulty(*line);
    }
    if (line->proveLevels) {
        return ProveLevels(line->levelDir.empty() ? DefaultLevelDir() : line->levelDir,
                           line->plotFile);
    }
    if (line->validateLevels) {
        return ValidateLevels(line->levelDir.empty() ? DefaultLevelDir() : line->levelDir);
    }
    // Reached when no other job was asked for, so a bare command line plays the game.
    return RunGame(*line);
}
