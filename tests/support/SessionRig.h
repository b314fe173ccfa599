#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/ui/RectTransform.h"
#include "game/Composition/GameSession.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

// The whole game as `gambit-run` composes it, on a fresh settings folder and a portrait screen,
// played frame by frame at the headless frame time. By default it plays the shipped levels and
// waits for the player after a level's end, as the window does. Given a settings folder, it
// plays on that one instead, as a restarted game does.
struct SessionRig {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit SessionRig(std::filesystem::path levelDir = ShippedLevels(), bool autoAdvance = false,
                        const std::filesystem::path& dataDir = {}) {
        GameSession::Options options;
        options.dataDir = dataDir.empty() ? data.path() : dataDir;
        options.levelDir = std::move(levelDir);
        options.analytics = false;
        options.flow.autoAdvance = autoAdvance;
        started = session.Start(options, problems);
        if (started) {
            session.world().input().SetScreenSize(kWidth, kHeight);
        }
    }

    static std::filesystem::path ShippedLevels() { return ShippedLevelDir(); }
    // The text of a shipped level file, by its number in the game (1 for the first).
    static std::string ShippedLevel(int number) {
        const std::string digits = std::to_string(number);
        const std::string name = "level_" + std::string(digits.size() < 2 ? "0" : "") + digits;
        std::ifstream in(ShippedLevels() / (name + ".json"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session.Frame(kFrameSeconds);
            session.world().input().ClearTouches();
        }
    }
    // Frames until `done` holds, at most `limit`; the number of frames run, or -1.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    // One frame with the finger at `position` (pixels from the bottom-left) in `phase`.
    void Finger(engine::TouchPhase phase, engine::Vec2 position) {
        engine::Touch touch;
        touch.position = position;
        touch.phase = phase;
        session.world().input().SetTouches({touch});
        Frames(1);
    }
    // A finger down and up again on a free spot of the screen, away from every button.
    void TapField() {
        const engine::Vec2 middle{kWidth * 0.5f, kHeight * 0.35f};
        Finger(engine::TouchPhase::Began, middle);
        Finger(engine::TouchPhase::Ended, middle);
    }
    // A finger down and up again on the middle of a node of the interface.
    void Tap(const engine::Scenode& node) {
        engine::ScreenRect rect =
            node.GetComponent<engine::RectTransform>()->ScreenRectOn(kWidth, kHeight);
        const engine::Vec2 middle{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        Finger(engine::TouchPhase::Began, middle);
        Finger(engine::TouchPhase::Ended, middle);
    }

    TempDir data;
    GameSession session;
    std::vector<std::string> problems;
    bool started = false;
};

// A level folder written from JSON texts, one file per level, listed in order.
struct LevelFolder {
    explicit LevelFolder(const std::vector<std::string>& levels) {
        std::string list = "{\"levels\": [";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string name = "level" + std::to_string(i) + ".json";
            std::ofstream(dir / name) << levels[i];
            list += (i ? ", \"" : "\"") + name + "\"";
        }
        std::ofstream(dir / "levels.json") << list + "]}";
    }
    const std::filesystem::path& path() const { return dir.path(); }

    TempDir dir;
};
