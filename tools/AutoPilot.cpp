#include "tools/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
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

AutoPilot::AutoPilot(GameAssets& assets, PlayerComposition& player, const PlayerTier& tier,
                     std::uint32_t seed)
    : _assets(assets), _player(player), _limits(tier, seed) {
    // Taking over a level already in play, it starts at once; added before the session's first
    // frame, it waits for the load of the first level to be announced, as for every later one.
    _levelReady = _assets.currentLevelObject.Value().Get() != nullptr &&
                  player.root->world().time().frameCount() > 0;
    _onLoaded = _assets.onLevelLoaded.Register([this] {
        _levelReady = true;
        _ranThisLevel = false;
        _limits.Restart(_player.root->world().time().time());
    });
}

AutoPilot::~AutoPilot() {
    _assets.onLevelLoaded.Unregister(_onLoaded);
}

void AutoPilot::OnFrameBegin(engine::World& world) {
    const bool running = _assets.isGamePlayStarted.Value();
    _ranThisLevel = _ranThisLevel || running;
    const float now = world.time().time();
    const bool lifted = running && _limits.Lifted(now);
    if (_fingerDown && (!running || lifted)) {
        Lift(world, running);
        return;
    }
    if (lifted) {
        // The eye goes on deciding while the finger is off the screen.
        _limits.Aim(now, ChooseLane());
        return;
    }
    if (!_fingerDown && !_levelReady) {
        return;
    }
    if (!_fingerDown) {
        _fingerDown = true;
        _anchorX = _player.piece->transform().localPosition().x;
        Touch(world, engine::TouchPhase::Began, 0.0f);
        return;
    }
    Steer(world, now);
}

void AutoPilot::Lift(engine::World& world, bool running) {
    // Either the run ended, and the finger waits for the next level, or the touch came before
    // the level could start (land again next frame, which starts a run), or a person's finger
    // slipped off mid-run.
    _fingerDown = false;
    _levelReady = _levelReady && (running || !_ranThisLevel);
    _touches.clear();
    world.input().SetTouches(_touches);
}

void AutoPilot::Steer(engine::World& world, float now) {
    const float pixelsPerUnit = kDragPixelsPer720 *
                                static_cast<float>(world.input().screenWidth()) / 720.0f /
                                _assets.horizontalSpeed.Value();
    // Until its first decision reaches the finger, the finger stays where it landed.
    const float lane = _limits.Aim(now, ChooseLane()).value_or(_anchorX);
    Touch(world, engine::TouchPhase::Moved, (lane - _anchorX) * pixelsPerUnit);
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
    const float current = _player.piece->transform().localPosition().x;
    float best = current;
    if (FollowRoute(best)) {
        return best;
    }
    LookAhead();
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

bool AutoPilot::FollowRoute(float& lane) {
    if (_limits.tier().seesOnlyTheScreen() || !_track) {
        return false;
    }
    const float travelled = _player.follow->CurrentDist();
    if (!_routed) {
        PlanRoute();
    }
    // A route that found no way through stays given up on, and the lane is chosen by sight.
    if (!_route.LaneAt(travelled, lane)) {
        return false;
    }
    // A knock that did not come, or a member won or lost: the rest of the road is weighed again.
    if (_assets.playerLevel.Value() == _route.ExpectedLevel()) {
        return true;
    }
    PlanRoute();
    return _route.LaneAt(travelled, lane);
}

void AutoPilot::PlanRoute() {
    _routed = true;
    _standing.clear();
    const float travelled = _player.follow->CurrentDist();
    auto ahead = [&](float distance) { return distance > travelled - RoutePlanner::kHold; };
    for (const Standing<FriendlyManager>& friendly : _friends) {
        const FriendlyManager* piece = friendly.piece.Get();
        if (piece && ahead(friendly.distance) &&
            !piece->node().IsDescendantOf(*_player.followers)) {
            _standing.push_back({friendly.distance, friendly.offset, piece->GetLevel(), true});
        }
    }
    for (const Standing<EnemyManager>& enemy : _enemies) {
        const EnemyManager* piece = enemy.piece.Get();
        if (piece && ahead(enemy.distance) &&
            !(piece->body && piece->body->node().layer() == _deadLayer)) {
            _standing.push_back({enemy.distance, enemy.offset, piece->enemyLevel, false});
        }
    }
    _route.Plan(_standing, travelled, _player.piece->transform().localPosition().x,
                _assets.playerLevel.Value(), static_cast<int>(_player.followers->children().size()),
                _player.manager->friendsMultiplayer.Value());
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
    _routed = false;
    _trackOrigin = info->transform().position();
    _deadLayer = level->world().layers().Find("DeadEnemy");
    Gather(*level, _enemies);
    Gather(*level, _friends);
    for (Standing<EnemyManager>& enemy : _enemies) {
        enemy.misread = _limits.Misread();
    }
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
    _camera =
        _limits.tier().seesOnlyTheScreen() ? engine::Camera::Main(_player.root->world()) : nullptr;
    if (_camera) {
        _view.emplace(*_camera);
    }
    const float travelled = _player.follow->CurrentDist();
    _reactionRun = _limits.tier().reactionSeconds * _assets.playerSpeed.Value();
    auto sight = [&](const engine::Scenode& piece, float distance, float offset, float prize) {
        const float ahead = distance - travelled;
        // A threat alongside still blocks a move across it until the piece is clear of it;
        // a prize left behind is gone.
        const float behind = prize > 0.0f ? 0.0f : kAlongside;
        // A person's look-ahead is the part of the screen they watch, however far that shows.
        const bool beyond = !_limits.tier().seesOnlyTheScreen() && ahead > kLookAhead;
        if (ahead < -behind || beyond || !Watches(piece.transform().position())) {
            return;
        }
        // 1 close by, 0 at the look-ahead and further.
        const float nearness = std::max(0.0f, 1.0f - std::max(ahead, 0.0f) / kLookAhead);
        _ahead.push_back({{offset, 0.0f, ahead}, nearness, prize});
    };
    // Members have moved under the crowd; only free friends are worth a detour.
    for (const Standing<FriendlyManager>& friendly : _friends) {
        if (friendly.piece && !friendly.piece->node().IsDescendantOf(*_player.followers)) {
            sight(friendly.piece->node(), friendly.distance, friendly.offset, kFriendPrize);
        }
    }
    const int myLevel = _assets.playerLevel.Value();
    for (const Standing<EnemyManager>& enemy : _enemies) {
        const EnemyManager* piece = enemy.piece.Get();
        if (piece && !(piece->body && piece->body->node().layer() == _deadLayer)) {
            const bool beatable = piece->enemyLevel + enemy.misread <= myLevel;
            sight(piece->node(), enemy.distance, enemy.offset, beatable ? 1.0f : 0.0f);
        }
    }
}

bool AutoPilot::Watches(const engine::Vec3& world) const {
    if (!_limits.tier().seesOnlyTheScreen()) {
        return true;
    }
    if (!_camera) {
        return false;
    }
    const engine::Vec3 pixel = _view->Project(world);
    return pixel.z > _view->nearPlane() && pixel.x >= 0.0f &&
           pixel.x <= static_cast<float>(_camera->pixelWidth()) && pixel.y >= 0.0f &&
           pixel.y <= _view->height() * _limits.tier().watchedScreenShare;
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
        // Far enough ahead, the piece can still step out of its way later, once the finger
        // has answered.
        const float escape =
            _reactionRun + kCrossingDistance + kCrossingPerUnit * (kAvoidWidth - offset);
        const bool inLane = offset < kAvoidWidth && seen.local.z < escape;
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
