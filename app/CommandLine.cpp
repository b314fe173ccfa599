/*
 * Turns the words given to gambit-run into one CommandLine value, or into a message that says why
 * they are refused. Parse walks the arguments once, looking each up first among the switches,
 * which take no value, and then among the options, whose setters write straight into the line
 * being built. Checks that need more than one flag wait until the walk is over, so the order of
 * the flags does not matter to them. Conflict works on the finished fields and tells a flag that
 * was given from one that was not by comparing the field with its default.
 */
#include "app/CommandLine.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/CharConv.h"
#include "game/LevelFiles/LevelLimits.h"

namespace {

// A flag the run cannot honour is refused rather than silently ignored.
std::string Conflict(const CommandLine& line) {
    // A recording brings its own input, start and length, so each flag that would set one of these
    // is refused beside it. The --autoplay-tier option also sets autoplay and is caught by the
    // same entry.
    if (!line.replayFile.empty()) {
        // Each test asks whether the field has left its default. For frames that is -1, so
        // --frames 0 still counts as given, while level starts at 0 and its setter refuses 0.
        const std::pair<bool, const char*> replayed[] = {
            {line.autoplay, "--autoplay"},
            {!line.touchScriptFile.empty(), "--touch-script"},
            {!line.recordFile.empty(), "--record"},
            {line.level != 0, "--level"},
            {line.frames >= 0, "--frames"},
        };
        // The first match in the array's order is the one reported: with both --level 3 and
        // --frames 10, the message names --level.
        for (const auto& [given, flag] : replayed) {
            if (given) {
                return std::string(flag) +
                       " cannot apply to --replay, which plays the recording's own input, start "
                       "level and frames";
            }
        }
    }
    // A renderScale of 0 means the flag was not given. The setter refuses anything under 0.1, so
    // above 0 is enough to tell that it was.
    if (line.headless && line.renderScale > 0.0f) {
        return "--render-scale is for the window; a headless run draws every pixel";
    }
    // Both modes can draw a plot, so either one will do; without them there would be no rows to
    // draw.
    if (!line.plotFile.empty() && !line.proveLevels && !line.difficulty) {
        return "--plot needs --prove-levels or --difficulty";
    }
    if (!line.jsonFile.empty() && !line.difficulty) {
        return "--json needs --difficulty";
    }
    // Tuning measures with runs per level and tier as well, so --tune accepts --runs even without
    // --difficulty.
    if (line.runs > 0 && !line.difficulty && !line.tune) {
        return "--runs needs --difficulty or --tune";
    }
    if (line.tune && line.generateLevels == 0) {
        return "--tune needs --generate-levels";
    }
    // The empty string means no conflict; Parse relies on that to tell success from a refusal.
    return {};
}

// Beyond these a headless frame is no longer a screen or a frame rate anyone plays at.
constexpr int kLargestScreenSide = 8192;
// Used both in the check and in the refusal's wording, so those two cannot drift apart. The usage
// text spells the number out and has to be changed by hand.
constexpr int kHighestFps = 1000;
// The refusal and the usage text both write this as 0.1 in words of their own; change them along
// with it.
constexpr float kSmallestRenderScale = 0.1f;
constexpr int kMostRuns = 1000;

// "WxH", both sides from 1 to kLargestScreenSide.
bool ParseScreen(std::string_view text, int& width, int& height) {
    // For "540x960" the x is at 3, so the sides are read from "540" and "960". The test for npos
    // has to come first: npos + 1 wraps round to 0, and a plain "540" would then be read whole for
    // both sides. Width and height may already be written when a later test fails, which does no
    // harm because Parse then gives up the whole line.
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && engine::ParseNumber(text.substr(0, x), width) &&
           engine::ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0 &&
           width <= kLargestScreenSide && height <= kLargestScreenSide;
}

}  // namespace

// The ranges and defaults below are plain text. A change to a limit in this file or to a default
// in the CommandLine struct must be repeated here. The text is a literal, so the caller has
// nothing to free.
const char* CommandLine::Usage() {
    return "usage: gambit-run [options]\n"
           "  (no options)          open the portrait window and play, resuming the saved level\n"
           "  --headless            no window, fixed frames (see --fps), as fast as possible\n"
           "  --autoplay            the built-in player steers (toward weaker enemies, away from\n"
           "                        stronger ones)\n"
           "  --autoplay-tier T     a simulated person steers instead: novice, casual or skilled\n"
           "                        (later reactions, a narrower view, misses and slips)\n"
           "  --frames N            stop after N frames (headless default: a minute of game time)\n"
           "  --levels N            stop once N levels have ended (won or lost)\n"
           "  --level N             start at level N (1 is the first) instead of the saved one\n"
           "  --seed S              random seed (same seed and flags give the same run)\n"
           "  --data-dir DIR        where settings.json lives (default: per-user data folder)\n"
           "  --level-dir DIR       load levels.json and the level files from DIR\n"
           "  --no-analytics        write no analytics.jsonl progression events\n"
           "  --events FILE         write one JSON line per game event to FILE\n"
           "  --screenshot FILE     write the last frame as a PNG (headless: rendered offscreen)\n"
           "  --screen WxH          headless: the screen's size in pixels (default 540x960)\n"
           "  --fps N               headless: fixed frames of 1/N s, 1 to 1000 (default 60)\n"
           "  --render-scale S      window: draw the world at this share of each side, 0.1\n"
           "                        to 1 (default: fewer pixels while frames come late)\n"
           "  --trace FILE          headless: write one JSON line per frame to FILE (the time, "
           "the\n"
           "                        screen, the camera, the buttons, every piece)\n"
           "  --trace-every N       with --trace: only every Nth frame (default 1)\n"
           "  --touch-script FILE   play the finger from a script (lines: frame N down|move|up X "
           "Y)\n"
           "  --guides              draw the editor guides (track curve and handles, boxes)\n"
           "  --record FILE         write the session (settings, touches, frame times) to FILE\n"
           "  --replay FILE         play a recorded session again headless, in a fresh data\n"
           "                        folder, and exit\n"
           "  --validate-levels     check every level file, print each problem, exit 2 on any\n"
           "  --prove-levels        play every level with the built-in player (must win) and\n"
           "                        without steering (must lose), print a table, exit 1 on a "
           "fault\n"
           "  --plot FILE           with --prove-levels: draw the margins over the boss as a PNG;\n"
           "                        with --difficulty: each tier's win rate by level over the\n"
           "                        designed bands\n"
           "  --difficulty          play every level many times with each tier of simulated\n"
           "                        people (novice, casual, skilled) and print, per level and\n"
           "                        tier, the win rate with its 90% interval, the median\n"
           "                        strength at the boss, the share lost on the road and the\n"
           "                        best shape; with --level N --levels M, M levels from N\n"
           "  --runs N              with --difficulty: runs per level and tier, 1 to 1000\n"
           "                        (default 10); --seed S picks them, the same seed the same "
           "table\n"
           "  --json FILE           with --difficulty: write the rows as a JSON array\n"
           "  --generate-levels N   write N generated levels (1 to 500) and their levels.json\n"
           "                        (with --seed S, --out DIR) and exit; the same seed gives the\n"
           "                        same files\n"
           "  --out DIR             where --generate-levels writes\n"
           "  --tune                with --generate-levels: play the levels with the built-in\n"
           "                        player and the simulated people, round after round, and\n"
           "                        move bosses (or lay a level out again) until every level\n"
           "                        sits in its designed bands (--runs N per level and tier,\n"
           "                        default 12)\n"
           "  --track-dump FILE     print the track of a level file as JSON and exit\n"
           "  --resolution R        samples per segment for --track-dump, 1 to 1024 (default 32)\n"
           "  --spacing S           distance between placed points for --track-dump, 0.01 to\n"
           "                        10000 (default 1), at most 1,000,000 points on the track\n"
           "  --edit FILE           edit the level FILE in the window (a new level if there is\n"
           "                        none); Ctrl+S saves it, keeping the old file as FILE.bak\n"
           "  --edit-script SCRIPT  with --edit: apply SCRIPT's operations (one a line) headless\n"
           "                        and exit\n"
           "  --help                show this text\n";
}

// Starts from the struct's defaults and lets the arguments overwrite them. When an option is
// repeated, the later value replaces the earlier one. On success error is left empty; on failure
// the half-filled line is dropped and error holds a single message, for the first problem met.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    // The setters and the switch table below refer to this local by reference or pointer, so they
    // must not outlive this call.
    CommandLine line;
    using Setter = std::function<bool(const std::string&)>;
    // Each option's reader and, for the refusal, what it takes.
    struct Valued {
        // Returns false to refuse the value. It may have written the field by then, which is
        // harmless since a refusal ends the parse.
        Setter set;
        std::string allowed;
    };
    // Makes the setter for a plain text field. The reference it captures is to the field itself,
    // not to this lambda's parameter, so it stays good after the lambda returns. An empty value is
    // refused because Conflict reads an empty field as a flag that was not given.
    auto text = [](std::string& field) -> Setter {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    const std::string kPath = "a path";
    const std::map<std::string, Valued> withValue = {
        {"--frames",
         {[&](const std::string& v) {
              // Zero frames is a valid request, but a negative count is refused, as -1 already
              // stands for no limit.
              return engine::ParseNumber(v, line.frames) && line.frames >= 0;
          },
          "a whole number, 0 or more"}},
        {"--seed",
         {[&](const std::string& v) { return engine::ParseNumber(v, line.seed); },
          "a whole number from 0 to 4294967295"}},
        {"--levels",
         {[&](const std::string& v) {
              // Zero is refused here, unlike for --frames: a stop after no levels is not offered,
              // and -1 stands for no limit.
              return engine::ParseNumber(v, line.levels) && line.levels > 0;
          },
          "a whole number, 1 or more"}},
        {"--level",
         {[&](const std::string& v) {
              // Levels are counted from 1 because 0 stands for resuming the saved one. The upper
              // end depends on the level set, which is not loaded at this point, so it is not
              // checked here.
              return engine::ParseNumber(v, line.level) && line.level > 0;
          },
          "a whole number, 1 or more, up to the number of levels"}},
        {"--screen",
         {[&](const std::string& v) { return ParseScreen(v, line.screenWidth, line.screenHeight); },
          "WxH, each side from 1 to " + std::to_string(kLargestScreenSide) + " pixels"}},
        {"--fps",
         {[&](const std::string& v) {
              return engine::ParseNumber(v, line.fps) && line.fps > 0 && line.fps <= kHighestFps;
          },
          "a whole number from 1 to " + std::to_string(kHighestFps)}},
        {"--render-scale",
         {[&](const std::string& v) {
              // The comparisons come after the parse in the same condition, so they see a freshly
              // read number and not the default 0.
              return engine::ParseNumber(v, line.renderScale) &&
                     line.renderScale >= kSmallestRenderScale && line.renderScale <= 1.0f;
          },
          "a number from 0.1 to 1"}},
        {"--autoplay-tier",
         {[&](const std::string& v) {
              // Find gives null for a name it does not know, and that null becomes the refusal
              // below.
              const PlayerTier* tier = PlayerTier::Find(v);
              // Naming a tier turns autoplay on, so --autoplay need not be given as well. An
              // earlier --autoplay is kept.
              line.autoplay = line.autoplay || tier;
              // An unknown name leaves the old tier in place, so the pointer does not become null
              // through this setter.
              line.autoplayTier = tier ? tier : line.autoplayTier;
              return tier != nullptr;
          },
          "novice, casual or skilled"}},
        {"--trace", {text(line.traceFile), kPath}},
        {"--trace-every",
         {[&](const std::string& v) {
              // The value is a step between frames, so 1 writes each frame and 0 would have no
              // meaning.
              return engine::ParseNumber(v, line.traceEvery) && line.traceEvery > 0;
          },
          "a whole number, 1 or more"}},
        {"--data-dir", {text(line.dataDir), kPath}},
        {"--level-dir", {text(line.levelDir), kPath}},
        {"--events", {text(line.eventsFile), kPath}},
        {"--screenshot", {text(line.screenshotFile), kPath}},
        {"--touch-script", {text(line.touchScriptFile), kPath}},
        {"--record", {text(line.recordFile), kPath}},
        {"--replay", {text(line.replayFile), kPath}},
        {"--plot", {text(line.plotFile), kPath}},
        {"--json", {text(line.jsonFile), kPath}},
        {"--runs",
         {[&](const std::string& v) {
              // Zero has to be refused: Conflict takes runs above 0 as the sign that --runs was
              // given.
              return engine::ParseNumber(v, line.runs) && line.runs > 0 && line.runs <= kMostRuns;
          },
          "a whole number from 1 to " + std::to_string(kMostRuns)}},
        {"--out", {text(line.outDir), kPath}},
        {"--generate-levels",
         {[&](const std::string& v) {
              // Zero is the field's way of saying that nothing is to be generated, and --tune is
              // refused on it.
              return engine::ParseNumber(v, line.generateLevels) && line.generateLevels > 0 &&
                     line.generateLevels <= LevelLimits::kMaxLevels;
          },
          "a whole number from 1 to " + std::to_string(LevelLimits::kMaxLevels)}},
        {"--track-dump", {text(line.trackDumpFile), kPath}},
        {"--edit", {text(line.editFile), kPath}},
        {"--edit-script", {text(line.editScriptFile), kPath}},
        {"--resolution",
         {[&](const std::string& v) {
              return engine::ParseNumber(v, line.trackDumpResolution) &&
                     line.trackDumpResolution > 0;
          },
          "a whole number from 1 to 1024"}},
        {"--spacing",
         {[&](const std::string& v) {
              return engine::ParseNumber(v, line.trackDumpSpacing) && line.trackDumpSpacing > 0.0f;
          },
          "a number from 0.01 to 10000"}},
    };
    // Flags without a value, each with the field it sets to true. Giving one twice changes
    // nothing, and none of them can turn a field off.
    const std::map<std::string, bool*> switches = {
        {"--headless", &line.headless},
        {"--autoplay", &line.autoplay},
        {"--no-analytics", &line.noAnalytics},
        {"--validate-levels", &line.validateLevels},
        {"--prove-levels", &line.proveLevels},
        {"--difficulty", &line.difficulty},
        {"--tune", &line.tune},
        {"--guides", &line.guides},
        {"--help", &line.help},
    };
    // The window's screen and frames are the device's own; the trace is the headless game's.
    const std::set<std::string> headlessOnlyFlags = {"--screen", "--fps", "--trace",
                                                     "--trace-every"};
    // Remembers the last headless flag seen instead of refusing it at once, since --headless may
    // still follow: "--fps 30 --headless" is accepted.
    std::string headlessOnly;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (headlessOnlyFlags.count(arg)) {
            headlessOnly = arg;
        }
        // Switches are looked up first and skip the rest of the loop, so the next argument is read
        // as a flag of its own and not as a value.
        if (auto s = switches.find(arg); s != switches.end()) {
            *s->second = true;
            continue;
        }
        auto v = withValue.find(arg);
        if (v == withValue.end()) {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
        // Reached by an option that is the last argument. Any argument that does follow is taken
        // as the value, even one that begins with dashes: in "--seed --headless" the seed's setter
        // is handed "--headless".
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Steps onto the value and hands it to the setter, so that the loop's own step then moves
        // past it. From here on args[i] is the value and arg is still the flag, which is what the
        // message below counts on.
        if (!v->second.set(args[++i])) {
            error =
                "bad value for " + arg + ": " + args[i] + " (allowed: " + v->second.allowed + ")";
            return std::nullopt;
        }
    }
    // Now that the whole line is read, a missing --headless is certain. If several such flags were
    // given, the last one is named.
    if (!line.headless && !headlessOnly.empty()) {
        error = headlessOnly + " is for the headless game (with --headless)";
        return std::nullopt;
    }
    // Also clears whatever text the caller had in error when there is no conflict.
    error = Conflict(line);
    if (!error.empty()) {
        return std::nullopt;
    }
    return line;
}
