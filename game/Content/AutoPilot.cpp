#include "game/Content/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/FriendlyManager.h"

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
    if (_gatheredFrom == level) {
        return;
    }
    _gatheredFrom = level;
    _enemies.clear();
    _friends.clear();
    if (!level) {
        return;
    }
    std::vector<EnemyManager*> enemies;
    std::vector<FriendlyManager*> friends;
    level->GetComponentsInChildren(enemies);
    level->GetComponentsInChildren(friends);
    _enemies.assign(enemies.begin(), enemies.end());
    _friends.assign(friends.begin(), friends.end());
}

// What stands ahead in the player's own axes, worked out once per frame for every lane to use:
// prizes (free friends, enemies it can beat) and threats (stronger enemies still standing).
void AutoPilot::LookAhead() {
    _ahead.clear();
    const engine::Transform& player = _player.root->transform();
    auto sight = [&](const engine::Vec3& world, float prize) {
        const engine::Vec3 local = player.InverseTransformPoint(world);
        // 1 close by, 0 at the look-ahead; behind or beyond it does not count.
        const float nearness = local.z < 0.0f ? -1.0f : 1.0f - local.z / kLookAhead;
        if (nearness > 0.0f) {
            _ahead.push_back({local, nearness, prize});
        }
    };
    // Members have moved under the crowd; only free friends are worth a detour.
    for (const engine::Ref<FriendlyManager>& friendly : _friends) {
        if (friendly && !friendly->node().IsDescendantOf(*_player.followers)) {
            sight(friendly->transform().position(), kFriendPrize);
        }
    }
    const int dead = _player.root->world().layers().Find("DeadEnemy");
    const int myLevel = _assets.playerLevel.Value();
    for (const engine::Ref<EnemyManager>& enemy : _enemies) {
        if (enemy && !(enemy->body && enemy->body->node().layer() == dead)) {
            sight(enemy->transform().position(), enemy->enemyLevel <= myLevel ? 1.0f : 0.0f);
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
        const bool crossed = seen.local.z < kCrossingDistance &&
                             std::min(lane, current) - kAvoidWidth < seen.local.x &&
                             seen.local.x < std::max(lane, current) + kAvoidWidth;
        if (inLane || crossed) {
            score -= 4.0f * (0.5f + seen.nearness);
        }
    }
    return score;
}
