#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/shared/ListenerList.h"
#include "game/Composition/GameSession.h"
#include "tools/TrackLocator.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class EnemyManager;
class FriendlyManager;
class BossManager;

// What the headless game shows, one JSON line per written frame, for tests and for anyone
// checking the game without looking at it: the time, the screen, the camera, the buttons a
// finger could press, and every piece with where it stands on the track and how it leans.
// Call Observe after every frame and Write after the frames that are traced; the line and the
// lists it is built from are kept between frames, so a steady run allocates nothing.
class SceneTrace {
public:
    explicit SceneTrace(GameSession& session);
    ~SceneTrace();
    SceneTrace(const SceneTrace&) = delete;
    SceneTrace& operator=(const SceneTrace&) = delete;

    bool Open(const std::filesystem::path& file, std::string& error);
    // Notes which friends have joined the crowd: a member knocked off is left on the road with
    // the friends still waiting, and only this tells them apart.
    void Observe();
    // The frame's number is the game's own count, as touch scripts number frames.
    bool Write(std::string& error);

private:
    void WriteCamera();
    void WriteButtons();
    void WritePieces();
    void WritePiece(const char* role, int level, const engine::Transform& body, bool knocked);
    void WriteNumber(double value);
    void WriteInteger(long value);
    void WriteVector(const engine::Vec3& v);
    bool Joined(const FriendlyManager& piece) const;

    void OnLevelLoaded();

    GameSession& _session;
    engine::ListenerId _levelLoaded = 0;
    engine::ListenerId _playerWon = 0;
    engine::ListenerId _playerLost = 0;
    engine::ListenerId _bossWon = 0;
    std::FILE* _file = nullptr;
    std::string _line;
    bool _firstPiece = true;
    // What the game announced since the level loaded: the boss lies beaten after a win, the
    // player's piece after a loss.
    bool _playerBeaten = false;
    bool _bossBeaten = false;
    int _deadEnemyLayer = -1;
    // Sorted, so that a friend's role is a binary search away.
    std::vector<const FriendlyManager*> _joined;
    std::vector<engine::Button*> _buttons;
    std::vector<FriendlyManager*> _friends;
    std::vector<EnemyManager*> _enemies;
    std::vector<BossManager*> _bosses;
    // The track of the level in play, for this frame's pieces; none before the piece is on it.
    const Brevane::TrackBuilder::Track* _track = nullptr;
    engine::Vec3 _trackOrigin;
};
