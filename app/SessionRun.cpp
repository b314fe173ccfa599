#include "app/SessionRun.h"

#include <cstdio>
#include <optional>

#include "engine/platform/TouchScript.h"
#include "engine/platform/TouchScriptPlayer.h"
#include "game/Content/AutoPilot.h"

int Fail(const std::string& error) {
    std::fprintf(stderr, "gambit-run: %s\n", error.c_str());
    return 1;
}

int Refuse(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return 2;
}

bool LevelsDone(GameSession& session, const CommandLine& line) {
    return line.levels > 0 && session.flow().advance->endedLevels() >= line.levels;
}

int StartSession(GameSession& session, const GameSession::Options& options,
                 const CommandLine& line) {
    std::optional<engine::TouchScript> script;
    if (!line.touchScriptFile.empty()) {
        std::string error;
        script = engine::TouchScript::Load(line.touchScriptFile, error);
        if (!script) {
            return Refuse({error});
        }
    }
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        return Refuse(problems);
    }
    const int levelCount = session.assets().levelSet.Count();
    if (line.level >= levelCount) {
        return Refuse({"--level " + std::to_string(line.level) + ": there are only " +
                       std::to_string(levelCount) + " levels (indexes from 0)"});
    }
    if (script) {
        session.world().AddSystem<engine::TouchScriptPlayer>(std::move(*script));
    }
    if (line.autoplay) {
        session.world().AddSystem<AutoPilot>(session.assets(), session.player());
    }
    return 0;
}
