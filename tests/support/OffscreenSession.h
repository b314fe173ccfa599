#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "game/Composition/GameSession.h"
#include "support/TempDir.h"

// The real game started on an offscreen picture of the given size, with a fresh data folder.
// `ok` is false, with the reason in `failure`, when there is no offscreen rendering or the
// levels do not load. Whoever draws adds a Renderer to the session's world.
struct OffscreenSession {
    // Pictures small enough to draw quickly, large enough to show what a test looks at.
    static constexpr int kSmallWidth = 270;
    static constexpr int kSmallHeight = 480;
    // The game's own frame, 60 a second.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    OffscreenSession(int width, int height, const std::filesystem::path& levelDir) {
        std::string error;
        ok = context.Create(width, height, error);
        if (!ok) {
            failure = "offscreen rendering unavailable: " + error;
            return;
        }
        GameSession::Options options;
        options.dataDir = data.path();
        options.levelDir = levelDir;
        std::vector<std::string> problems;
        ok = session.Start(options, problems);
        if (!ok) {
            failure = problems.empty() ? "start failed" : problems.front();
            return;
        }
        session.world().input().SetScreenSize(width, height);
    }

    engine::GlesOffscreenContext context;  // outlives the session's renderer
    TempDir data;
    GameSession session;
    bool ok = false;
    std::string failure;
};
