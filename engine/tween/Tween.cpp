#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Frame times arrive as floats: a duration of a whole number of frames has to end on its last
// frame, not one frame late because the sum fell a rounding step short.
constexpr double kClockTolerance = 1e-6;

Vec3 RandomDirection(Random& random) {
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Turns `direction` by up to `maxDegrees` about a random axis square to it.
Vec3 TurnRandomly(const Vec3& direction, float maxDegrees, Random& random) {
    float degrees = random.Range(-maxDegrees, maxDegrees);
    Vec3 axis = Vec3::Cross(direction, RandomDirection(random)).Normalized();
    if (axis == Vec3::Zero()) {
        axis = Vec3::Cross(direction, Vec3::Up()).Normalized();
    }
    return Quat::AngleAxis(degrees, axis) * direction;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    _ease = ease == Ease::Unset ? _defaultEase : ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!_begun) {
        _clock = -static_cast<double>(std::max(0.0f, seconds));
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    _realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(Scenode& target) {
    _target = &target;
    _hasTarget = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    _onComplete = std::move(call);
    return *this;
}

void Tween::Reset(TweenId id, Kind kind, Scenode* target, float duration, Ease defaultEase) {
    _id = id;
    _kind = kind;
    _target = target;
    _hasTarget = target != nullptr;
    _begun = false;
    _done = false;
    _realTime = false;
    _defaultEase = defaultEase;
    _ease = defaultEase;
    _duration = std::max(0.0f, duration);
    _clock = 0.0;
    _from = _to = Vec3::Zero();
    _power = 0.0f;
    _count = 0;
    _floatFrom = _floatTo = 0.0f;
}

void Tween::Release() {
    _done = true;
    _target = nullptr;
    _setter = nullptr;
    _onComplete = nullptr;
    _shakePath.clear();
}

bool Tween::Targets(const Scenode& node) const {
    return _hasTarget && _target.Get() == &node;
}

bool Tween::TargetMissing() const {
    return _hasTarget && (!_target || _target->isDestroyed());
}

void Tween::Advance(float seconds) {
    if (_done) {
        return;
    }
    if (TargetMissing()) {
        Stop();
        return;
    }
    // A clock that stood still this frame (a pause, for scaled time) leaves the tween alone.
    if (seconds <= 0.0f) {
        return;
    }
    _clock += seconds;
    if (_clock + kClockTolerance < 0.0) {
        return;
    }
    Begin();
    if (_clock + kClockTolerance >= _duration) {
        Finish(true);
    } else {
        Apply(static_cast<float>(std::max(0.0, _clock) / _duration));
    }
}

void Tween::Finish(bool runCallback) {
    if (_done) {
        return;
    }
    if (TargetMissing()) {
        Stop();
        return;
    }
    Begin();
    ApplyEnd();
    _done = true;
    if (runCallback && _onComplete) {
        // Let go of the call before making it: nothing it does to the tweens can then pull
        // the running function out from under itself.
        auto call = std::move(_onComplete);
        _onComplete = nullptr;
        call();
    }
}

void Tween::Begin() {
    if (_begun) {
        return;
    }
    _begun = true;
    if (!_hasTarget) {
        return;
    }
    Transform& transform = _target->transform();
    switch (_kind) {
        case Kind::LocalMove:
            _from = transform.localPosition();
            break;
        case Kind::Shake:
            _from = transform.localPosition();
            BuildShakePath(_target->world().random());
            break;
        case Kind::WorldMove:
        case Kind::Jump:
            _from = transform.position();
            break;
        case Kind::PunchScale:
            _from = transform.localScale();
            _written = _from;
            break;
        case Kind::Scale:
            _from = transform.localScale();
            break;
        case Kind::Float:
            break;
    }
}

// Each swing heads back across the rest position, turned up to `_power` degrees away from
// the swing before it, and reaches a little less far: the shake fades out and ends at rest.
void Tween::BuildShakePath(Random& random) {
    _shakePath.clear();
    _shakePath.push_back(Vec3::Zero());
    Vec3 direction = RandomDirection(random);
    for (int i = 0; i < _count; ++i) {
        float reach = static_cast<float>(_count - i) / static_cast<float>(_count);
        _shakePath.push_back(Vec3::Scale(direction, _to) * reach);
        direction = TurnRandomly(-direction, _power, random);
    }
    _shakePath.push_back(Vec3::Zero());
}

void Tween::Apply(float progress) {
    float eased = EaseValue(_ease, progress);
    switch (_kind) {
        case Kind::LocalMove:
        case Kind::WorldMove:
        case Kind::Scale:
            WriteVector(Vec3::Lerp(_from, _to, eased));
            break;
        case Kind::Jump:
            WriteVector(JumpPosition(eased));
            break;
        case Kind::PunchScale:
            WritePunch(PunchOffset(eased));
            break;
        case Kind::Shake:
            WriteVector(_from + ShakeOffset(eased));
            break;
        case Kind::Float:
            if (_setter) {
                _setter(_floatFrom + (_floatTo - _floatFrom) * eased);
            }
            break;
    }
}

// End values are written as given, not computed through the curve, so that they are exact.
void Tween::ApplyEnd() {
    switch (_kind) {
        case Kind::LocalMove:
        case Kind::WorldMove:
        case Kind::Scale:
        case Kind::Jump:
            WriteVector(_to);
            break;
        case Kind::PunchScale:
            WritePunch(Vec3::Zero());
            break;
        case Kind::Shake:
            WriteVector(_from);
            break;
        case Kind::Float:
            if (_setter) {
                _setter(_floatTo);
            }
            break;
    }
}

void Tween::WriteVector(const Vec3& value) {
    Transform& transform = _target->transform();
    switch (_kind) {
        case Kind::LocalMove:
        case Kind::Shake:
            transform.setLocalPosition(value);
            break;
        case Kind::WorldMove:
        case Kind::Jump:
            transform.setPosition(value);
            break;
        case Kind::PunchScale:
        case Kind::Scale:
            transform.setLocalScale(value);
            break;
        case Kind::Float:
            break;
    }
}

// A punch swings about whatever the scale would be without it: a change written by someone
// else since its last frame (a growth step, another punch) moves the rest scale along, so that
// every change counts once the punches have died away.
void Tween::WritePunch(const Vec3& offset) {
    _from += _target->transform().localScale() - _written;
    _written = _from + offset;
    WriteVector(_written);
}

// Swings toward the punch and back `_count` times, dying away; the swings past the rest value
// are scaled by the elasticity (0: none, 1: as far as the swings toward the punch).
Vec3 Tween::PunchOffset(float eased) const {
    float t = Clamp01(eased);
    float wave =
        (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(_count) * t);
    if (wave < 0.0f) {
        wave *= std::clamp(_power, 0.0f, 1.0f);
    }
    return _to * wave;
}

Vec3 Tween::ShakeOffset(float eased) const {
    const int segments = static_cast<int>(_shakePath.size()) - 1;
    float along = Clamp01(eased) * static_cast<float>(segments);
    int index = std::min(static_cast<int>(along), segments - 1);
    auto i = static_cast<std::size_t>(index);
    return Vec3::Lerp(_shakePath[i], _shakePath[i + 1], along - static_cast<float>(index));
}

// The ground track follows the curve; each of the `_count` hops is a parabola `_power` high.
Vec3 Tween::JumpPosition(float eased) const {
    float hops = Clamp01(eased) * static_cast<float>(std::max(1, _count));
    float within = hops - std::floor(hops);
    float height = 4.0f * within * (1.0f - within) * _power;
    return Vec3::Lerp(_from, _to, eased) + Vec3::Up() * height;
}

}  // namespace engine
