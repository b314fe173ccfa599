#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Random.h"
#include "tools/PlayerTier.h"

// What stands between a simulated person's decision and the finger: the decision reaches the
// finger only after the tier's reaction time, the finger lands a little off where it was
// meant to, and now and then it is off the screen. It also decides which enemy numbers are
// misread. The same tier and seed give the same hand.
class HumanLimits {
public:
    HumanLimits(const PlayerTier& tier, std::uint32_t seed);

    // A new level: nothing seen before it still waits to be acted on.
    void Restart(float now);
    // Where the finger aims now, given the lane chosen now; nothing while no decision has
    // reached the finger yet.
    std::optional<float> Aim(float now, float chosen);
    // Whether the finger is off the screen now.
    bool Lifted(float now);
    // How far off the next enemy's number is read: -1, 0 or +1.
    int Misread();

    const PlayerTier& tier() const { return _tier; }

private:
    struct Decision {
        float time;
        float lane;
    };
    // Decisions closer together than this share a slot, so the slots cover the longest
    // reaction at any frame rate.
    static constexpr float kDecisionSpacing = 1.0f / 120.0f;
    static constexpr std::size_t kDecisions = 72;

    void Remember(float now, float chosen);
    std::optional<float> Recall(float now);
    float NextLiftGap();

    const PlayerTier& _tier;
    engine::Random _random;
    std::array<Decision, kDecisions> _decisions{};
    std::size_t _oldest = 0;
    std::size_t _count = 0;
    // The aim error holds until the player aims somewhere else.
    std::optional<float> _target;
    float _error = 0.0f;
    float _nextLift = 0.0f;
    float _liftEnds = 0.0f;
};
