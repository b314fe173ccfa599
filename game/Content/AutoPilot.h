#pragma once

#include <vector>

#include "engine/platform/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "game/Content/GameAssets.h"
#include "game/Content/PlayerComposition.h"

class EnemyManager;
class FriendlyManager;

// The built-in player of `--autoplay`: it keeps one finger on the screen and drags it so the
// piece heads for friends and enemies it can beat, and away from stronger ones. It reads the level
// the way a player sees it (what stands ahead, and its level) and touches the screen like one.
class AutoPilot : public engine::WorldSystem {
public:
    // How far ahead it looks, and the lanes it considers across the road.
    static constexpr float kLookAhead = 18.0f;
    // Two pieces meet when their centres come closer sideways than this.
    static constexpr float kContactWidth = 0.9f;
    // A stronger enemy is given a wider berth: the piece only closes in on a lane gradually.
    static constexpr float kAvoidWidth = 1.3f;
    // Within this distance ahead an enemy blocks sideways moves across it.
    static constexpr float kCrossingDistance = 4.0f;
    // A friend is worth more than an enemy it could knock away.
    static constexpr float kFriendPrize = 1.5f;

    AutoPilot(GameAssets& assets, PlayerComposition& player) : _assets(assets), _player(player) {}

    void OnFrameBegin(engine::World& world) override;

    // The sideways position (in the player's own axes) it steers the piece to.
    float ChooseLane();

private:
    void Touch(engine::World& world, engine::TouchPhase phase, float x);
    float LaneScore(float lane, float current) const;

    GameAssets& _assets;
    PlayerComposition& _player;
    void LookAhead();

    // What stands in the level, gathered once per level object.
    void GatherPieces();

    std::vector<engine::Ref<EnemyManager>> _enemies;
    std::vector<engine::Ref<FriendlyManager>> _friends;
    struct Sighting {
        engine::Vec3 local;
        float nearness;
        float prize;  // 0: a threat
    };
    std::vector<Sighting> _ahead;
    engine::Ref<engine::Scenode> _gatheredFrom;
    std::vector<engine::Touch> _touches;
    bool _fingerDown = false;
    float _anchorX = 0.0f;
};
