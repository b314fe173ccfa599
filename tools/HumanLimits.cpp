#include "tools/HumanLimits.h"

#include <cmath>

namespace {
// A change of aim smaller than this is the same aim, held.
constexpr float kNewAim = 0.1f;
constexpr float kSecondsPerMinute = 60.0f;
}  // namespace

HumanLimits::HumanLimits(const PlayerTier& tier, std::uint32_t seed) : _tier(tier), _random(seed) {
    Restart(0.0f);
}

void HumanLimits::Restart(float now) {
    _oldest = 0;
    _count = 0;
    _target.reset();
    _error = 0.0f;
    _liftEnds = now;
    _nextLift = now + NextLiftGap();
}

std::optional<float> HumanLimits::Aim(float now, float chosen) {
    Remember(now, chosen);
    const std::optional<float> target = Recall(now);
    if (!target) {
        return std::nullopt;
    }
    if (!_target || std::fabs(*target - *_target) > kNewAim) {
        _target = target;
        // Two draws: small misses are common, the largest rare.
        _error = _tier.aimError * (_random.Value() + _random.Value() - 1.0f);
    }
    return *target + _error;
}

void HumanLimits::Remember(float now, float chosen) {
    if (_count > 0) {
        Decision& newest = _decisions[(_oldest + _count - 1) % kDecisions];
        if (now - newest.time < kDecisionSpacing) {
            newest.lane = chosen;
            return;
        }
    }
    if (_count == kDecisions) {
        _oldest = (_oldest + 1) % kDecisions;
        --_count;
    }
    _decisions[(_oldest + _count) % kDecisions] = {now, chosen};
    ++_count;
}

// The newest decision old enough to have reached the finger; older ones are done with.
std::optional<float> HumanLimits::Recall(float now) {
    const float seen = now - _tier.reactionSeconds;
    std::optional<float> lane;
    while (_count > 0 && _decisions[_oldest].time <= seen) {
        lane = _decisions[_oldest].lane;
        if (_count == 1 || _decisions[(_oldest + 1) % kDecisions].time > seen) {
            break;
        }
        _oldest = (_oldest + 1) % kDecisions;
        --_count;
    }
    return lane;
}

bool HumanLimits::Lifted(float now) {
    if (now >= _nextLift) {
        _liftEnds = now + _tier.liftSeconds;
        _nextLift = _liftEnds + NextLiftGap();
    }
    return now < _liftEnds;
}

float HumanLimits::NextLiftGap() {
    if (_tier.liftsPerMinute <= 0.0f) {
        return INFINITY;
    }
    // Lifts come at random, at the tier's rate on average.
    const float u = _random.Range(0.0f, 0.999f);
    return -std::log(1.0f - u) * kSecondsPerMinute / _tier.liftsPerMinute;
}

int HumanLimits::Misread() {
    if (_random.Value() >= _tier.misjudgeChance) {
        return 0;
    }
    return _random.Value() < 0.5f ? -1 : 1;
}
