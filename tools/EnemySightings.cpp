/*
 * Measures how long an enemy had been out of sight when it cost the player's side something. Each
 * Look gathers the level's enemies once per level, collects the screen rectangles that cover the
 * picture, then stamps the time on every enemy whose number or body still shows. Contact events
 * remember the collider that was met, and the loss events charge the loss to it, so a contact has
 * to be announced before its loss. The hidden time is the gap between the last look and the
 * enemy's stamp.
 */
#include "tools/EnemySightings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Gameplay/EnemyManager.h"

namespace {

// Points up the middle of a piece and a little to either side of it: every chess shape is
// solid there, from the base to the top of the head.
constexpr std::array<float, 5> kHeightShares = {0.15f, 0.35f, 0.55f, 0.75f, 0.9f};
constexpr std::array<float, 3> kSideShares = {-0.2f, 0.0f, 0.2f};

// The screen rectangle around a world box and the depth of its nearest corner; false when a
// corner is behind the near plane.
bool Project(const engine::Bounds& box, const engine::ScreenProjection& view,
             engine::ScreenRect& rect, float& depth) {
    const engine::Vec3 low = box.Min(), high = box.Max();
    engine::Vec2 least{1e30f, 1e30f}, most{-1e30f, -1e30f};
    depth = 1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks low or high on one axis: corner 5 (binary 101) is
        // high x, low y, high z.
        const engine::Vec3 at{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                              corner & 4 ? high.z : low.z};
        const engine::Vec3 pixel = view.Project(at);
        if (pixel.z < view.nearPlane()) {
            return false;
        }
        least = {std::min(least.x, pixel.x), std::min(least.y, pixel.y)};
        most = {std::max(most.x, pixel.x), std::max(most.y, pixel.y)};
        depth = std::min(depth, pixel.z);
    }
    rect = {least.x, least.y, most.x - least.x, most.y - least.y};
    return true;
}

}  // namespace

EnemySightings::EnemySightings(GameAssets& assets, const PlayerComposition& player,
                               float reactionSeconds, const engine::Scenode* overlay)
    : _assets(assets), _player(player), _reactionSeconds(reactionSeconds), _overlay(overlay) {
    // The loss events carry no collider, only nothing or a position, so the last one met is kept
    // for them.
    _onPieceContact =
        _assets.onEnemyContact.Register([this](engine::Collider* enemy) { _pieceMet = enemy; });
    _onMemberContact =
        _assets.onMemberContact.Register([this](engine::Collider* enemy) { _memberMet = enemy; });
    _onPieceBeaten = _assets.onEnemyHitPlayer.Register([this] { LostTo(_pieceMet); });
    _onMemberLost = _assets.onMemberLostAt.Register([this](engine::Vec3) { LostTo(_memberMet); });
}

EnemySightings::~EnemySightings() {
    // The callbacks capture this object, so they must not outlive it.
    _assets.onEnemyContact.Unregister(_onPieceContact);
    _assets.onMemberContact.Unregister(_onMemberContact);
    _assets.onEnemyHitPlayer.Unregister(_onPieceBeaten);
    _assets.onMemberLostAt.Unregister(_onMemberLost);
}

void EnemySightings::Look(engine::World& world) {
    // Done before the camera check, so a change of level is noticed even without a camera. Such a
    // look moves no times, and hidden time does not grow.
    Gather(world);
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        return;
    }
    const engine::ScreenProjection view(*camera);
    _width = static_cast<float>(camera->pixelWidth());
    // This call empties the cover list and the overlay call adds to it, so their order matters.
    GatherCover(world, view);
    GatherOverlay(*camera);
    _lastLook = world.time().time();
    for (Enemy& enemy : _enemies) {
        if (Shows(enemy, view)) {
            enemy.lastSeen = _lastLook;
        }
    }
}

float EnemySightings::HiddenSeconds(const engine::Collider& enemy) const {
    // The collider may sit on a child node, so the enemy is looked up through its parents. One
    // that was not gathered counts as hidden for 0 seconds. Last look at 12.0 and last seen at
    // 11.2 gives 0.8.
    const auto found = _byPiece.find(enemy.node().GetComponentInParent<EnemyManager>());
    return found == _byPiece.end() ? 0.0f : _lastLook - _enemies[found->second].lastSeen;
}

void EnemySightings::LostTo(const engine::Collider* enemy) {
    if (!enemy) {
        return;
    }
    const float hidden = HiddenSeconds(*enemy);
    _longestHidden = std::max(_longestHidden, hidden);
    // Only a time longer than the reaction counts: with a reaction of 0.5, 0.8 hidden adds one
    // loss and exactly 0.5 adds none.
    _lossesToHidden += hidden > _reactionSeconds ? 1 : 0;
}

// The level's enemies, once per level object: they stay under it, knocked away or not.
void EnemySightings::Gather(engine::World& world) {
    engine::Scenode* level = _assets.currentLevelObject.Value().Get();
    if (_gatheredFrom == level) {
        return;
    }
    _gatheredFrom = level;
    _enemies.clear();
    _byPiece.clear();
    if (!level) {
        return;
    }
    _deadLayer = world.layers().Find("DeadEnemy");
    std::vector<EnemyManager*> found;
    level->GetComponentsInChildren(found);
    const float now = world.time().time();
    for (EnemyManager* piece : found) {
        // The size before the push is the index the enemy is about to get. An index stays right
        // when the vector grows, where a pointer into it would not.
        _byPiece.emplace(piece, _enemies.size());
        // Starting as seen now makes hidden time run from the gathering, not from the start of the
        // world's clock.
        _enemies.push_back({piece, piece->node().GetComponentInChildren<engine::MeshRenderer>(),
                            piece->node().GetComponentInChildren<engine::WorldLabel>(), now});
    }
}

// The rectangles the player's side covers in this frame's picture.
void EnemySightings::GatherCover(const engine::World& world, const engine::ScreenProjection& view) {
    _cover.clear();
    engine::MeshRenderer::CollectActive(world, _renderers);
    for (const engine::MeshRenderer* renderer : _renderers) {
        Cover cover;
        // Only nodes under the player's root count as cover; other enemies and scenery do not. A
        // box that reaches behind the near plane is left out, having no usable rectangle.
        if (renderer->node().IsDescendantOf(*_player.root) &&
            Project(renderer->bounds(), view, cover.rect, cover.depth)) {
            _cover.push_back(cover);
        }
    }
}

// Words over the picture hide what lies under them, however near: they are drawn last.
void EnemySightings::GatherOverlay(const engine::Camera& camera) {
    if (!_overlay) {
        return;
    }
    _overlay->GetComponentsInChildren(_words);
    for (const engine::Text* words : _words) {
        const engine::RectTransform* rect = words->node().GetComponent<engine::RectTransform>();
        if (rect && !words->text.empty() && words->color.a > 0.0f) {
            _cover.push_back({rect->ScreenRectOn(camera.pixelWidth(), camera.pixelHeight()), 0.0f});
        }
    }
}

bool EnemySightings::Shows(const Enemy& enemy, const engine::ScreenProjection& view) const {
    const EnemyManager* piece = enemy.piece.Get();
    // A knocked-away enemy never counts as seen, so its stamp stays where it was.
    if (!piece || (piece->body && piece->body->node().layer() == _deadLayer)) {
        return false;
    }
    // The number alone is enough, even with the whole body covered.
    const engine::WorldLabel* number = enemy.number.Get();
    if (number && number->isActiveAndEnabled() && !number->shownText().empty() &&
        PointShows(number->anchor(), view)) {
        return true;
    }
    const engine::MeshRenderer* look = enemy.look.Get();
    return look && look->isActiveAndEnabled() && BodyShows(*look, view);
}

bool EnemySightings::BodyShows(const engine::MeshRenderer& look,
                               const engine::ScreenProjection& view) const {
    const engine::Bounds box = look.bounds();
    // Across the line of sight, so that the side points stay inside the outline as seen.
    const engine::Vec3 toward = box.center - view.eye();
    // Turned a quarter in the ground plane: a line of sight of (3, 4) in x and z gives (4, -3), of
    // length 5, which a narrower side of 1 scales to (0.8, -0.6).
    engine::Vec3 across{toward.z, 0.0f, -toward.x};
    const float length = std::hypot(across.x, across.z);
    // With the eye straight above or below the centre there is no sideways direction, so the side
    // points fall onto the middle ones.
    across =
        length > 0.0f ? across * (std::min(box.size.x, box.size.z) / length) : engine::Vec3::Zero();
    const engine::Vec3 base = box.center - engine::Vec3{0.0f, box.size.y * 0.5f, 0.0f};
    for (float height : kHeightShares) {
        for (float side : kSideShares) {
            const engine::Vec3 at =
                base + engine::Vec3{0.0f, box.size.y * height, 0.0f} + across * side;
            if (PointShows(at, view)) {
                return true;
            }
        }
    }
    // None of the fifteen points showed; a single one would have been enough.
    return false;
}

bool EnemySightings::PointShows(const engine::Vec3& world,
                                const engine::ScreenProjection& view) const {
    const engine::Vec3 pixel = view.Project(world);
    if (pixel.z <= view.nearPlane() || pixel.x < 0.0f || pixel.x > _width || pixel.y < 0.0f ||
        pixel.y > view.height()) {
        return false;
    }
    const engine::Vec2 point{pixel.x, pixel.y};
    return std::none_of(_cover.begin(), _cover.end(), [&](const Cover& cover) {
        // Cover hides only what is strictly deeper than its nearest corner, so a piece in front of
        // the player's side still shows.
        return cover.depth < pixel.z && cover.rect.Contains(point);
    });
}
