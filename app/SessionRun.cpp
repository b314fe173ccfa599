/*
 * The start and end that the ways of playing share, along with their messages and exit codes.
 * StartSession builds the session and then adds the sources of input and the recorder,
 * CloseOutputs finishes the files once the frames are done, and LevelsDone is asked between
 * frames. Failures go to stderr through PrintLine, with 1 for a run that failed and 2 for input
 * that was refused.
 */
#include "app/SessionRun.h"

#include <cstdio>
#include <optional>

#include "engine/core/PrintableText.h"
#include "tools/AutoPilot.h"
#include "tools/SessionRecorder.h"
#include "tools/SessionRecording.h"
#include "tools/TouchScript.h"
#include "tools/TouchScriptPlayer.h"

// Messages carry names and bytes from outside: shown escaped, a NUL byte cannot cut one short.
void PrintLine(const std::string& prefix, const std::string& message) {
    // Just the message is escaped; the line break is added afterwards so that it stays a real one.
    // fwrite takes the length from the string and does not stop at a NUL.
    const std::string shown = prefix + engine::PrintableText::Escaped(message) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

int Fail(const std::string& error) {
    PrintLine("gambit-run: ", error);
    return 1;
}

// Returns 2 even for an empty list, so a caller that may have no problems must check first.
int Refuse(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        PrintLine("", problem);
    }
    return 2;
}

bool LevelsDone(GameSession& session, const CommandLine& line) {
    // A level count of 0 sets no limit, and the run ends by other means.
    return line.levels > 0 && session.flow().advance->endedLevels() >= line.levels;
}

namespace {

// The recorder goes in after every system that feeds input, so it writes what the game reads.
int StartRecording(GameSession& session, const GameSession::Options& options,
                   const CommandLine& line) {
    // The header holds what RunReplay puts back before its first frame. The level is stored as the
    // command line counts it, from 1, with 0 for none forced.
    SessionRecording header;
    header.seed = options.seed;
    header.level = line.level;
    header.autoAdvance = options.flow.autoAdvance;
    for (const auto& setting : session.settings().values()) {
        header.settings.emplace_back(setting);
    }
    std::string error;
    if (!session.world().AddSystem<SessionRecorder>().Open(line.recordFile, header, error)) {
        return Refuse({error});
    }
    return 0;
}

}  // namespace

int StartSession(GameSession& session, const GameSession::Options& options,
                 const CommandLine& line) {
    // The script is read before the session starts, so a bad one is refused before anything is set
    // up; its player can join the world only after Start.
    std::optional<TouchScript> script;
    if (!line.touchScriptFile.empty()) {
        std::string error;
        script = TouchScript::Load(line.touchScriptFile, error);
        if (!script) {
            return Refuse({error});
        }
    }
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        return Refuse(problems);
    }
    if (script) {
        session.world().AddSystem<TouchScriptPlayer>(std::move(*script));
    }
    if (line.autoplay) {
        session.world().AddSystem<AutoPilot>(session.assets(), session.player(), *line.autoplayTier,
                                             line.seed);
    }
    // Must stay last: systems that feed input have to be in the world before the recorder.
    if (!line.recordFile.empty()) {
        return StartRecording(session, options, line);
    }
    return 0;
}

int CloseOutputs(GameSession& session) {
    std::string error;
    // Null when the run was not recorded, which counts as success. The recorder closes before the
    // watcher, so its error is the one reported when it fails.
    SessionRecorder* recorder = session.world().GetSystem<SessionRecorder>();
    const bool recorded = !recorder || recorder->Close(error);
    if (!recorded || !session.CloseWatcher(error)) {
        return Fail(error);
    }
    return 0;
}
