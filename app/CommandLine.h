#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/PlayerTier.h"

// What `gambit-run` was asked to do.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    // Who plays with --autoplay: the built-in player unless a tier of people is named.
    const PlayerTier* autoplayTier = &PlayerTier::kBuiltIn;
    bool noAnalytics = false;
    long frames = -1;  // -1: run until the window closes
    int levels = -1;   // -1: no limit on the levels played
    int level = 0;     // 0: resume the saved level; N: start at level N (from 1)
    std::uint32_t seed = 1;
    std::string dataDir;
    std::string levelDir;
    std::string eventsFile;
    std::string screenshotFile;
    std::string touchScriptFile;
    std::string recordFile;
    std::string replayFile;
    bool validateLevels = false;
    bool guides = false;
    bool proveLevels = false;
    bool difficulty = false;
    int runs = 0;  // per level and tier, with --difficulty; 0: not given
    std::string jsonFile;
    int generateLevels = 0;  // 0: generate none
    bool tune = false;       // with generateLevels: tune the set to the designed curve
    std::string outDir;
    std::string plotFile;
    std::string traceFile;
    long traceEvery = 1;
    // The headless game's screen and its fixed frame rate.
    int screenWidth = 540;
    int screenHeight = 960;
    int fps = 60;
    // The window's share of each side the world is drawn at; 0: chosen from the frame times.
    float renderScale = 0.0f;
    std::string trackDumpFile;
    int trackDumpResolution = 32;
    float trackDumpSpacing = 1.0f;
    std::string editFile;
    std::string editScriptFile;
    bool help = false;

    // Parses argv; on a bad flag returns nothing and `error` says which.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};
