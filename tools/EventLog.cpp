/*
 * Turns the game's signals into JSON lines and hands each one to a file, to a call, or to both.
 * The maker from To builds a log for a session and gives it its outputs; the first output to be
 * set registers the listeners. Their handlers all end in Write, which adds the frame number and
 * the event's name. One piece of state passes between handlers: the level of the enemy last
 * touched, kept at contact for the hit line that follows.
 */
#include "tools/EventLog.h"

#include <nlohmann/json.hpp>

#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EnemyManager.h"

SessionWatcher::Maker EventLog::To(Outputs outputs) {
    if (outputs.file.empty() && !outputs.stream) {
        return {};
    }
    // The outputs are captured by copy, so the maker can run after the caller's own are gone. A
    // file that won't open yields nullptr, with the reason in `error`.
    return [outputs](engine::World& world, GameAssets& assets,
                     std::string& error) -> std::unique_ptr<SessionWatcher> {
        auto log = std::make_unique<EventLog>(world, assets);
        if (!outputs.file.empty() && !log->Open(outputs.file, error)) {
            return nullptr;
        }
        if (outputs.stream) {
            log->Stream(outputs.stream);
        }
        return log;
    };
}

bool EventLog::Open(const std::filesystem::path& file, std::string& error) {
    if (!_file.Open(file, error)) {
        return false;
    }
    // Listening starts only once the file is open, so a failed Open registers nothing.
    Listen();
    return true;
}

void EventLog::Stream(LineCall call) {
    _stream = std::move(call);
    Listen();
}

// Open and Stream both come here. Without the flag, a log with two outputs would register twice
// and write each event twice.
void EventLog::Listen() {
    if (_listening) {
        return;
    }
    _listening = true;
    ListenToLevels();
    ListenToHits();
    ListenToCrowd();
}

void EventLog::ListenToLevels() {
    _assets.requestLevel.Register(*this, [this](int index) {
        Write("level_requested", {{"index", long{index}}});
    });
    _assets.onLevelLoaded.Register(*this, [this] {
        Write("level_loaded", {{"index", long{_assets.levelIndex.Value()}}});
    });
    _assets.onLevelWin.Register(*this, [this] { WriteLevelEnd("level_won"); });
    _assets.onLevelFail.Register(*this, [this] { WriteLevelEnd("level_lost"); });
    _assets.isGamePlayStarted.Register(*this, [this](bool started) {
        if (started) {
            Write("gameplay_started", {{"index", long{_assets.levelIndex.Value()}},
                                       {"levelsPlayed", long{_assets.levelsPlayed.Value()}}});
        }
    });
}

void EventLog::ListenToHits() {
    // The hit signals carry no enemy, so its level is noted here for WriteHit. A null collider, or
    // one with no EnemyManager above it, stores 0 rather than leaving the previous enemy's level.
    _assets.onEnemyContact.Register(*this, [this](engine::Collider* enemy) {
        auto* manager = enemy ? enemy->node().GetComponentInParent<EnemyManager>() : nullptr;
        _enemyInContact = manager ? manager->enemyLevel : 0;
    });
    _assets.onPlayerHitEnemy.Register(*this, [this] { WriteHit("player"); });
    _assets.onEvolutionIndexChanged.Register(*this, [this](int stage) {
        Write("evolution", {{"level", long{_assets.playerLevel.Value()}}, {"stage", long{stage}}});
    });
    _assets.onEnemyHitPlayer.Register(*this, [this] { WriteHit("enemy"); });
}

void EventLog::ListenToCrowd() {
    _assets.onCrowdGrew.Register(*this, [this](int size) {
        Write("friend_joined", {{"crowd", long{size}}});
    });
    _assets.onMemberLost.Register(*this, [this] {
        Write("member_lost", {{"crowd", CrowdSize()}});
    });
    _assets.onPlayerReachEnd.Register(*this, [this](engine::Collider*) { WriteEnd(); });
}

// A missing player, level or boss counts as 0. The win is strict: strength 12 against a boss of 12
// gives isWinner false, 13 gives true.
void EventLog::WriteEnd() {
    engine::Scenode* level = _assets.currentLevelObject.Value().Get();
    const BossManager* boss = level ? level->GetComponentInChildren<BossManager>() : nullptr;
    const long strength = _player ? _player->manager->Strength() : 0;
    const long bossLevel = boss ? boss->level.Value() : 0;
    Write("end_reached",
          {{"strength", strength}, {"bossLevel", bossLevel}, {"isWinner", bossLevel < strength}});
}

void EventLog::WriteLevelEnd(const char* event) {
    Write(event, {{"index", long{_assets.levelIndex.Value()}},
                  {"levelsPlayed", long{_assets.levelsPlayed.Value()}}});
}

void EventLog::WriteHit(const char* winner) {
    Write("enemy_hit", {{"winner", std::string(winner)},
                        {"enemyLevel", _enemyInContact},
                        {"pieceLevel", long{_assets.playerLevel.Value()}}});
}

void EventLog::Write(const char* event, std::initializer_list<Field> fields) {
    if (!_file.IsOpen() && !_stream) {
        return;
    }
    // The JSON object sorts its keys, so a line starts with whichever name comes first in the
    // alphabet, not with the frame. A field called "frame" or "event" would replace the value set
    // here.
    nlohmann::json line = {{"frame", _world.time().frameCount()}, {"event", event}};
    for (const Field& field : fields) {
        std::visit([&](const auto& value) { line[field.first] = value; }, field.second);
    }
    const std::string text = line.dump();
    if (_file.IsOpen()) {
        _file.Write(text);
        _file.Write("\n");
        _file.Flush();
    }
    if (_stream) {
        _stream(text);
    }
}
