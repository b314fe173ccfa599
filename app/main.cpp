#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunLoops.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "game/Content/GameSession.h"
#include "game/Content/LevelLibrary.h"
#include "game/TrackBuilder/TrackDump.h"

namespace {

std::string DefaultLevelDir() {
    return std::string(GAMBIT_ASSET_DIR) + "/levels";
}

int PrintProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return problems.empty() ? 0 : 2;
}

int ValidateLevels(const std::string& levelDir) {
    LevelLibrary library;
    std::vector<std::string> problems;
    library.Load(levelDir, problems);
    if (problems.empty()) {
        std::printf("%zu levels OK\n", library.levels().size());
    }
    return PrintProblems(problems);
}

int RunGame(const CommandLine& line) {
    GameSession::Options options;
    options.dataDir = line.dataDir.empty() ? engine::DefaultDataDirectory("gambit-run")
                                           : std::filesystem::path(line.dataDir);
    options.levelDir = line.levelDir.empty() ? DefaultLevelDir() : line.levelDir;
    options.eventsFile = line.eventsFile;
    options.seed = line.seed;
    options.analytics = !line.noAnalytics;
    options.flow.forceLevel = line.level >= 0;
    options.flow.forceLevelIndex = std::max(line.level, 0);
    // In the window the player moves on with the end panels' buttons.
    options.flow.autoAdvance = line.headless || line.autoplay;

    return line.headless ? RunHeadless(options, line) : RunWindowed(options, line);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "gambit-run: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    if (!line->trackDumpFile.empty()) {
        return Brevane::TrackBuilder::RunTrackDump(line->trackDumpFile, line->trackDumpResolution,
                                                   line->trackDumpSpacing, std::cout, std::cerr);
    }
    if (line->validateLevels) {
        return ValidateLevels(line->levelDir.empty() ? DefaultLevelDir() : line->levelDir);
    }
    return RunGame(*line);
}
