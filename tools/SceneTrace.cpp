/*
 * Writes the state of a running session as JSON, one line for each call of Write: time, screen,
 * camera, buttons and pieces. Write needs a successful Open before it. Signals from the game set
 * the flags that mark the player or a boss as knocked, while Observe remembers who has been in the
 * crowd, so a piece that has left it is still traced as a member. Loading a level resets both. The
 * line is built in one reused buffer, to which each helper appends its part.
 */
#include "tools/SceneTrace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/core/CharConv.h"
#include "engine/render/ActiveRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace {

// The interface's buttons by what they do, which is what a reader of the trace asks for.
const char* ButtonRole(const std::string& nodeName) {
    static const std::unordered_map<std::string, const char*> roles = {
        {"PauseButton", "pause"},         {"Resume", "resume"},     {"Reload", "restart"},
        {"NextButton", "next"},           {"RetryButton", "retry"}, {"AudioToggle", "sound"},
        {"VibrationToggle", "vibration"},
    };
    // Any other button gives nullptr, and WriteButtons leaves it out of the trace.
    const auto found = roles.find(nodeName);
    return found == roles.end() ? nullptr : found->second;
}

// A piece's world up: where its own up axis points now.
engine::Vec3 UpOf(const engine::Transform& body) {
    return body.rotation() * engine::Vec3::Up();
}

}  // namespace

SceneTrace::SceneTrace(GameSession& session) : _session(session) {
    GameAssets& assets = session.assets();
    _levelLoaded = assets.onLevelLoaded.Register([this] { OnLevelLoaded(); });
    _playerWon = assets.playerWon.Register([this] { _bossBeaten = true; });
    _playerLost = assets.playerLost.Register([this] { _playerBeaten = true; });
    // The player can be beaten on the road or by the boss; both signals set the same flag.
    _bossWon = assets.bossWon.Register([this] { _playerBeaten = true; });
    _line.reserve(4096);
}

// The listeners capture `this`, so they have to go before the object does. They are reached
// through the session, which must therefore outlive the trace.
SceneTrace::~SceneTrace() {
    GameAssets& assets = _session.assets();
    assets.onLevelLoaded.Unregister(_levelLoaded);
    assets.playerWon.Unregister(_playerWon);
    assets.playerLost.Unregister(_playerLost);
    assets.bossWon.Unregister(_bossWon);
    if (_file) {
        std::fclose(_file);
    }
}

bool SceneTrace::Open(const std::filesystem::path& file, std::string& error) {
    // Mode "w" empties a file that already exists. On failure _file is null, which the destructor
    // checks before closing.
    _file = std::fopen(file.c_str(), "w");
    if (!_file) {
        error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void SceneTrace::OnLevelLoaded() {
    // These are bare pointers to the previous level's pieces. Kept, one could match a new piece
    // placed at the same address and make it a member too early.
    _joined.clear();
    _playerBeaten = false;
    _bossBeaten = false;
    _deadEnemyLayer = _session.world().layers().Find("DeadEnemy");
}

// Keeps _joined sorted by address, as the binary search in Joined requires: with 0x10 and 0x30
// held, 0x20 goes between them, and seeing 0x20 again adds nothing. Nothing is removed before the
// next level loads. A piece is recorded only if a call finds it among the followers, so one that
// joins and leaves between two calls is missed.
void SceneTrace::Observe() {
    _session.player().followers->GetComponentsInChildren(_friends);
    for (const FriendlyManager* member : _friends) {
        const auto at = std::lower_bound(_joined.begin(), _joined.end(), member);
        if (at == _joined.end() || *at != member) {
            _joined.insert(at, member);
        }
    }
}

bool SceneTrace::Joined(const FriendlyManager& piece) const {
    return std::binary_search(_joined.begin(), _joined.end(), &piece);
}

bool SceneTrace::Write(std::string& error) {
    engine::World& world = _session.world();
    const engine::Time& time = world.time();
    _line.clear();
    _line += "{\"frame\":";
    WriteInteger(time.frameCount());
    _line += ",\"time\":";
    WriteNumber(time.time());
    _line += ",\"timeScale\":";
    WriteNumber(time.timeScale());
    _line += ",\"screen\":[";
    WriteInteger(world.input().screenWidth());
    _line += ',';
    WriteInteger(world.input().screenHeight());
    _line += "],";
    // The camera and button parts end with their own comma and the pieces, coming last, do not.
    // Reordering these calls means moving the commas too.
    WriteCamera();
    WriteButtons();
    WritePieces();
    _line += "}\n";
    if (std::fwrite(_line.data(), 1, _line.size(), _file) != _line.size()) {
        error = std::string("cannot write the trace: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void SceneTrace::WriteCamera() {
    _line += "\"camera\":";
    const engine::Camera* camera = engine::Camera::Main(_session.world());
    if (!camera) {
        // The key stays in the line with a null value, so its shape holds without a camera.
        _line += "null,";
        return;
    }
    _line += "{\"fov\":";
    WriteNumber(camera->fieldOfView);
    _line += ",\"position\":";
    WriteVector(camera->transform().position());
    _line += "},";
}

// Rectangles from the top-left corner, as a screen's pixels are usually counted; the interface
// lays them out from the bottom-left.
void SceneTrace::WriteButtons() {
    engine::World& world = _session.world();
    const int width = world.input().screenWidth();
    const int height = world.input().screenHeight();
    engine::ActiveRegistry<engine::Button>::Collect(world, _buttons);
    _line += "\"ui\":[";
    bool first = true;
    for (const engine::Button* button : _buttons) {
        const char* role = ButtonRole(button->node().name());
        const auto* layout = button->node().GetComponent<engine::RectTransform>();
        if (!button->interactable || !role || !layout) {
            continue;
        }
        const engine::ScreenRect rect = layout->ScreenRectOn(width, height);
        _line += first ? "{\"name\":\"" : ",{\"name\":\"";
        // Cleared only after a button has passed the filter above, so skipped buttons leave no
        // stray comma.
        first = false;
        _line += role;
        _line += "\",\"rect\":[";
        WriteNumber(rect.x);
        _line += ',';
        // Flips the bottom-left origin to the top-left: on a screen 1920 high, a button at y 100
        // and 200 tall has its top edge at 1920 - 100 - 200 = 1620.
        WriteNumber(static_cast<float>(height) - rect.y - rect.height);
        _line += ',';
        WriteNumber(rect.width);
        _line += ',';
        WriteNumber(rect.height);
        _line += "]}";
    }
    _line += "],";
}

void SceneTrace::WritePieces() {
    PlayerComposition& player = _session.player();
    const Brevane::TrackBuilder::TrackInfo* info = player.follow->TrackInfo.Get();
    // Looked up afresh for each line. Without a track, or with an empty LUT, it is null and
    // WritePiece writes null for distance and offset; the origin is then not read.
    _track = info && info->Track && !info->Track->LUT.empty() ? info->Track.get() : nullptr;
    if (_track) {
        _trackOrigin = info->transform().position();
    }
    _firstPiece = true;
    _line += "\"pieces\":[";
    WritePiece("player", player.evolution->currentLevel.Value(), player.piece->transform(),
               _playerBeaten);
    player.followers->GetComponentsInChildren(_friends);
    for (const FriendlyManager* member : _friends) {
        WritePiece("member", member->GetLevel(), *member->mesh, member->IsDead());
    }
    if (const engine::Scenode* level = _session.assets().currentLevelObject.Value().Get()) {
        level->GetComponentsInChildren(_friends);
        for (const FriendlyManager* piece : _friends) {
            // A piece found under the level may have been in the crowd earlier. Joined tells it
            // from a friend that has not been picked up.
            WritePiece(Joined(*piece) ? "member" : "friend", piece->GetLevel(), *piece->mesh,
                       piece->IsDead());
        }
        level->GetComponentsInChildren(_enemies);
        for (const EnemyManager* enemy : _enemies) {
            // A level copied in this frame has enemies that take their body before their first
            // frame: they are traced from then on.
            if (!enemy->body) {
                continue;
            }
            const engine::Transform& body = enemy->body->transform();
            // An enemy counts as knocked once its body is on the dead layer. The test for a
            // negative index keeps a layer that was not found from marking anyone.
            WritePiece("enemy", enemy->enemyLevel, body,
                       body.node().layer() == _deadEnemyLayer && _deadEnemyLayer >= 0);
        }
        level->GetComponentsInChildren(_bosses);
        for (const BossManager* boss : _bosses) {
            // Bosses have no state of their own here: each one found in the level shares the flag
            // set by playerWon.
            WritePiece("boss", boss->level.Value(), boss->body->transform(), _bossBeaten);
        }
    }
    _line += ']';
}

// The role goes into the line without escaping, so it must be plain text with no quotes or
// backslashes.
void SceneTrace::WritePiece(const char* role, int level, const engine::Transform& body,
                            bool knocked) {
    _line += _firstPiece ? "{\"role\":\"" : ",{\"role\":\"";
    _firstPiece = false;
    _line += role;
    _line += "\",\"level\":";
    WriteInteger(level);
    _line += ",\"position\":";
    WriteVector(body.position());
    _line += ",\"up\":";
    WriteVector(UpOf(body));
    if (_track) {
        const TrackLocator::Spot spot =
            TrackLocator::Locate(*_track, _trackOrigin, body.position());
        _line += ",\"distance\":";
        WriteNumber(spot.distance);
        _line += ",\"offset\":";
        WriteNumber(spot.offset);
    } else {
        _line += ",\"distance\":null,\"offset\":null";
    }
    _line += knocked ? ",\"knocked\":true}" : ",\"knocked\":false}";
}

// JSON has no NaN or infinity; such a value is written as null rather than making the line
// unreadable.
void SceneTrace::WriteNumber(double value) {
    if (!std::isfinite(value)) {
        _line += "null";
        return;
    }
    char text[32];
    // Narrowed to float before formatting, so a float widened by the call, such as 0.1f, is
    // written from its float value and not as 0.10000000149011612.
    _line.append(text, engine::WriteShortest(text, text + sizeof text, static_cast<float>(value)));
}

void SceneTrace::WriteInteger(long value) {
    // The longest 64-bit value, sign included, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    _line.append(text, written.ptr);
}

// Each component goes through WriteNumber, so a NaN becomes null in its own place and the array
// keeps three entries.
void SceneTrace::WriteVector(const engine::Vec3& v) {
    _line += '[';
    WriteNumber(v.x);
    _line += ',';
    WriteNumber(v.y);
    _line += ',';
    WriteNumber(v.z);
    _line += ']';
}
