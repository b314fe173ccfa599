#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/ScreenProjection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/PlayerComposition.h"
#include "game/TrackBuilder/Track.h"
#include "tools/HumanLimits.h"
#include "tools/PlayerTier.h"
#include "tools/RoutePlanner.h"

class EnemyManager;
class FriendlyManager;

// The built-in player of `--autoplay`: it keeps one finger on the screen and drags it so the
// piece heads for friends and enemies it can beat, and away from stronger ones. It reads the level
// the way a player sees it (what stands ahead, and its level) and touches the screen like one.
// Given a tier of simulated people, it plays as one of them: it sees only what their share of
// the screen shows, misreads some numbers, and its finger acts late, misses and lifts.
class AutoPilot : public engine::WorldSystem {
public:
    // How far ahead the built-in player looks, and the distance over which what stands ahead
    // matters less the further it is.
    static constexpr float kLookAhead = 18.0f;
    // Two pieces meet when their centres come closer sideways than this.
    static constexpr float kContactWidth = 0.9f;
    // A stronger enemy is given a wider berth: the piece only closes in on a lane gradually.
    static constexpr float kAvoidWidth = 1.3f;
    // Within this distance ahead an enemy blocks sideways moves across it, and further ahead
    // the longer the move: the piece runs on while it crosses.
    static constexpr float kCrossingDistance = 4.0f;
    static constexpr float kCrossingPerUnit = 4.0f;
    // How far behind the piece a stronger enemy still stands beside it: both are boxes.
    static constexpr float kAlongside = 1.5f;
    // A friend is worth more than an enemy it could knock away.
    static constexpr float kFriendPrize = 1.5f;

    AutoPilot(GameAssets& assets, PlayerComposition& player,
              const PlayerTier& tier = PlayerTier::kBuiltIn, std::uint32_t seed = 1);
    ~AutoPilot() override;
    AutoPilot(const AutoPilot&) = delete;
    AutoPilot& operator=(const AutoPilot&) = delete;

    void OnFrameBegin(engine::World& world) override;

    // The sideways position (in the player's own axes) it steers the piece to.
    float ChooseLane();

private:
    void Touch(engine::World& world, engine::TouchPhase phase, float x);
    // The finger comes off the screen; after a run it waits for the next level.
    void Lift(engine::World& world, bool running);
    void Steer(engine::World& world, float now);
    float LaneScore(float lane, float current) const;

    GameAssets& _assets;
    PlayerComposition& _player;
    void LookAhead();
    // The built-in player sees the whole level, so it follows a route planned through all of
    // it, planned again from where it stands whenever the run strays from it.
    bool FollowRoute(float& lane);
    void PlanRoute();
    // Whether the player watches the part of the screen that shows `world`.
    bool Watches(const engine::Vec3& world) const;

    // What stands in the level, gathered once per level object, each with where it stands on
    // the track: pieces wait where they were put until something moves them, and on a winding
    // road only the track's own measure says what is ahead and to which side.
    void GatherPieces();
    template <class Manager>
    struct Standing {
        engine::Ref<Manager> piece;
        float distance = 0.0f;  // along the track
        float offset = 0.0f;    // to the right of its centre line
        int misread = 0;        // how far off its number is read
    };
    template <class Manager>
    void Gather(engine::Scenode& level, std::vector<Standing<Manager>>& out);
    // Where `world` stands on the level's track.
    void Locate(const engine::Vec3& world, float& distance, float& offset) const;

    std::vector<Standing<EnemyManager>> _enemies;
    std::vector<Standing<FriendlyManager>> _friends;
    std::shared_ptr<Brevane::TrackBuilder::Track> _track;
    engine::Vec3 _trackOrigin;
    // Where knocked-away enemies go, looked up with the pieces rather than every frame.
    int _deadLayer = -1;
    struct Sighting {
        engine::Vec3 local;
        float nearness;
        float prize;  // 0: a threat
    };
    std::vector<Sighting> _ahead;
    // How far the piece runs before the finger answers what the eye saw.
    float _reactionRun = 0.0f;
    engine::Ref<engine::Scenode> _gatheredFrom;
    RoutePlanner _route;
    std::vector<RoutePlanner::Piece> _standing;
    bool _routed = false;
    HumanLimits _limits;
    // The game camera's view this frame, for a player who sees only the screen.
    const engine::Camera* _camera = nullptr;
    std::optional<engine::ScreenProjection> _view;
    std::vector<engine::Touch> _touches;
    bool _fingerDown = false;
    float _anchorX = 0.0f;
    // The finger first lands in the first frame after a level has loaded, so a level is
    // played the same wherever it comes in a session; after a run it waits for the next level.
    bool _levelReady = false;
    bool _ranThisLevel = false;
    engine::ListenerId _onLoaded = 0;
};
