#include "tools/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "tools/TrackLocator.h"

namespace {
// Pixels of drag per unit of MoveFinger's move value on a 720-pixel-wide screen.
constexpr float kDragPixelsPer720 = 140.0f;
constexpr float kLanes[] = {-1.5f, -0.9f, -0.3f, 0.3f, 0.9f, 1.5f};
constexpr float kFingerY = 300.0f;
}  // namespace

void AutoPilot::OnFrameBegin(engine::World& world) {
    const bool running = _assets.isGamePlayStarted.Value();
    if (_fingerDown && !running) {
        // Either the run ended or the touch came before the level was there: lift, and land
        // again next frame, which is what starts a run.
        _fingerDown = false;
        _touches.clear();
        world.input().SetTouches(_touches);
        return;
    }
    if (!_fingerDown) {
        _fingerDown = true;
        _anchorX = _player.piece->transform().localPosition().x;
        Touch(world, engine::TouchPhase::Began, 0.0f);
        return;
    }
    const float pixelsPerUnit = kDragPixelsPer720 *
                                static_cast<float>(world.input().screenWidth()) / 720.0f /
                                _assets.horizontalSpeed.Value();
    Touch(world, engine::TouchPhase::Moved, (ChooseLane() - _anchorX) * pixelsPerUnit);
}

void AutoPilot::Touch(engine::World& world, engine::TouchPhase phase, float dragX) {
    engine::Touch touch;
    touch.phase = phase;
    touch.tapCount = 1;
    touch.position = {static_cast<float>(world.input().screenWidth()) * 0.5f + dragX, kFingerY};
    touch.rawPosition = touch.position;
    _touches.clear();
    _touches.push_back(touch);
    world.input().SetTouches(_touches);
}

float AutoPilot::ChooseLane() {
    GatherPieces();
    LookAhead();
    const float current = _player.piece->transform().localPosition().x;
    float best = current;
    float bestScore = LaneScore(current, current);
    for (float lane : kLanes) {
        // A small pull toward the current line keeps it from weaving for nothing.
        float score = LaneScore(lane, current) - 0.05f * std::fabs(lane - current);
        if (score > bestScore) {
            best = lane;
            bestScore = score;
        }
    }
    return best;
}

void AutoPilot::GatherPieces() {
    engine::Scenode* level = _assets.currentLevelObject.Value().Get();
    if (_gatheredFrom == level && _track) {
        return;
    }
    _enemies.clear();
    _friends.clear();
    // Ahead means ahead on the track the piece follows; until the follower has bound to it
    // (the level has just loaded), there is nothing to measure with yet.
    const Brevane::TrackBuilder::TrackInfo* info = _player.follow->TrackInfo.Get();
    _track = level && info ? info->Track : nullptr;
    if (!_track || _track->LUT.empty()) {
        _track = nullptr;
        return;
    }
    _gatheredFrom = level;
    _trackOrigin = info->transform().position();
    _deadLayer = level->world().layers().Find("DeadEnemy");
    Gather(*level, _enemies);
    Gather(*level, _friends);
}

template <class Manager>
void AutoPilot::Gather(engine::Scenode& level, std::vector<Standing<Manager>>& out) {
    std::vector<Manager*> found;
    level.GetComponentsInChildren(found);
    for (Manager* piece : found) {
        Standing<Manager> standing;
        standing.piece = piece;
        Locate(piece->transform().position(), standing.distance, standing.offset);
        out.push_back(standing);
    }
}

void AutoPilot::Locate(const engine::Vec3& world, float& distance, float& offset) const {
    const TrackLocator::Spot spot = TrackLocator::Locate(*_track, _trackOrigin, world);
    distance = spot.distance;
    offset = spot.offset;
}

// What stands ahead, in track terms (x: to the side of the centre line, z: ahead along the
// road), worked out once per frame for every lane to use: prizes (free friends, enemies it can
// beat) and threats (stronger enemies still standing).
void AutoPilot::LookAhead() {
    _ahead.clear();
    if (!_track) {
        return;
    }
    const float travelled = _player.follow->CurrentDist();
    auto sight = [&](float distance, float offset, float prize) {
        const float ahead = distance - travelled;
        // A threat alongside still blocks a move across it until the piece is clear of it;
        // a prize left behind is gone.
        const float behind = prize > 0.0f ? 0.0f : kAlongside;
        if (ahead < -behind || ahead > kLookAhead) {
            return;
        }
        // 1 close by, 0 at the look-ahead.
        const float nearness = 1.0f - std::max(ahead, 0.0f) / kLookAhead;
        _ahead.push_back({{offset, 0.0f, ahead}, nearness, prize});
    };
    // Members have moved under the crowd; only free friends are worth a detour.
    for (const Standing<FriendlyManager>& friendly : _friends) {
        if (friendly.piece && !friendly.piece->node().IsDescendantOf(*_player.followers)) {
            sight(friendly.distance, friendly.offset, kFriendPrize);
        }
    }
    const int myLevel = _assets.playerLevel.Value();
    for (const Standing<EnemyManager>& enemy : _enemies) {
        const EnemyManager* piece = enemy.piece.Get();
        if (piece && !(piece->body && piece->body->node().layer() == _deadLayer)) {
            sight(enemy.distance, enemy.offset, piece->enemyLevel <= myLevel ? 1.0f : 0.0f);
        }
    }
}

float AutoPilot::LaneScore(float lane, float current) const {
    float score = 0.0f;
    for (const Sighting& seen : _ahead) {
        const float offset = std::fabs(seen.local.x - lane);
        // Nearer things matter more; a stronger enemy in the way outweighs any prize.
        if (seen.prize > 0.0f) {
            score += seen.prize * seen.nearness * std::max(0.0f, 1.0f - offset / kContactWidth);
            continue;
        }
        const bool inLane = offset < kAvoidWidth;
        // Close ahead, the piece cannot slip past it sideways to a lane beyond it.
        const float crossing = kCrossingDistance + kCrossingPerUnit * std::fabs(lane - current);
        const bool crossed = seen.local.z < crossing &&
                             std::min(lane, current) - kAvoidWidth < seen.local.x &&
                             seen.local.x < std::max(lane, current) + kAvoidWidth;
        if (inLane || crossed) {
            score -= 4.0f * (0.5f + seen.nearness);
        }
    }
    return score;
}
