#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/ScreenRect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/Text.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Ref.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/PlayerComposition.h"

class EnemyManager;

// When the game's picture last showed each enemy of the level in play, its body or its number,
// clear of the player's own side (the piece and its crowd), which runs between the camera and
// whatever it meets, and of the words laid over the picture there (the popups of a level
// gained). A screen-space box test: each look of the player's side covers the
// rectangle around its projected bounds, from its nearest corner's depth on, a little more than
// its outline; an enemy shows when one of a few points well inside its outline, or the centre
// of its number, is in the picture and not covered. So the test errs toward calling an enemy
// hidden, never toward calling a hidden one seen.
// Every road loss (the piece beaten, or a member knocked off) is judged by the enemy that
// struck: lost to a hidden enemy when no picture had shown that enemy for longer than the
// player's reaction time, so that no answer to it could have reached the finger.
class EnemySightings {
public:
    // The words of `overlay`, an interface layer drawn over the picture, cover the rectangles
    // they are laid out in.
    EnemySightings(GameAssets& assets, const PlayerComposition& player, float reactionSeconds,
                   const engine::Scenode* overlay = nullptr);
    ~EnemySightings();
    EnemySightings(const EnemySightings&) = delete;
    EnemySightings& operator=(const EnemySightings&) = delete;

    // Once a frame, after it has moved everything: what this frame's picture shows.
    void Look(engine::World& world);

    int lossesToHiddenEnemies() const { return _lossesToHidden; }
    // The longest any enemy that struck had been out of the pictures before it did.
    float longestHiddenBeforeLoss() const { return _longestHidden; }

private:
    struct Enemy {
        engine::Ref<EnemyManager> piece;
        engine::Ref<engine::MeshRenderer> look;
        engine::Ref<engine::WorldLabel> number;
        float lastSeen = 0.0f;
    };
    struct Cover {
        engine::ScreenRect rect;
        float depth = 0.0f;  // of its nearest corner
    };

    // How long, as of the last picture, the enemy a collider belongs to had been out of the
    // pictures; 0 for one that is not of the level looked at.
    float HiddenSeconds(const engine::Collider& enemy) const;
    void LostTo(const engine::Collider* enemy);
    void Gather(engine::World& world);
    void GatherCover(const engine::World& world, const engine::ScreenProjection& view);
    void GatherOverlay(const engine::Camera& camera);
    bool Shows(const Enemy& enemy, const engine::ScreenProjection& view) const;
    bool BodyShows(const engine::MeshRenderer& look, const engine::ScreenProjection& view) const;
    bool PointShows(const engine::Vec3& world, const engine::ScreenProjection& view) const;

    GameAssets& _assets;
    const PlayerComposition& _player;
    const float _reactionSeconds;
    const engine::Scenode* _overlay;
    // A contact is announced before its duel is settled, in the same call: the last enemy
    // met is the one a loss goes to.
    const engine::Collider* _pieceMet = nullptr;
    const engine::Collider* _memberMet = nullptr;
    engine::ListenerId _onPieceContact = 0;
    engine::ListenerId _onMemberContact = 0;
    engine::ListenerId _onPieceBeaten = 0;
    engine::ListenerId _onMemberLost = 0;
    int _lossesToHidden = 0;
    float _longestHidden = 0.0f;
    float _lastLook = 0.0f;
    engine::Ref<engine::Scenode> _gatheredFrom;
    int _deadLayer = -1;
    std::vector<Enemy> _enemies;
    std::unordered_map<const EnemyManager*, std::size_t> _byPiece;
    // Reused every frame, so looking costs no allocation in a steady frame.
    std::vector<engine::MeshRenderer*> _renderers;
    std::vector<engine::Text*> _words;
    std::vector<Cover> _cover;
    float _width = 0.0f;
};
