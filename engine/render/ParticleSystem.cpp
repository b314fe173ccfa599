/*
 * Runs particles from spawn to retirement in two parallel arrays: `_instances` holds what is
 * drawn, `_motion` what drives it, and the first `_count` entries of both are the live ones.
 * OnAfterUpdate calls Simulate, which moves and retires the older particles through Advance, then
 * counts those due by bursts and rate and sends them through Emit to Spawn. EnsurePool sizes the
 * arrays and has to run before they are filled. ShapePoint and its helpers turn random numbers
 * into a start point and direction.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr float kShortestLife = 1e-4f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float Pick(Random& random, const FloatRange& range) {
    return random.Range(range.min, range.max);
}

// Two unit vectors that make a right-handed frame with `axis`.
void Basis(const Vec3& axis, Vec3& u, Vec3& w) {
    // An axis close to vertical is nearly parallel to Up, and their cross product would shrink
    // towards zero, so Right steps in. `axis` must have length 1 for `w` to have it too.
    Vec3 helper = std::abs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    u = Vec3::Cross(helper, axis).Normalized();
    w = Vec3::Cross(axis, u);
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::Play() {
    if (_playing) {
        return;
    }
    EnsurePool();
    _playing = true;
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
    // Forgets the earlier pose, so the first particles appear where the node is now, not along a
    // line from where it last was.
    _hasLastFrame = false;
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::Clear() {
    _count = 0;
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    Frame now = CurrentFrame();
    Emit(count, now, now);
}

void ParticleSystem::Simulate(float seconds) {
    EnsurePool();
    Frame now = CurrentFrame();
    Frame before = _hasLastFrame ? _lastFrame : now;
    // Older particles advance before new ones are emitted, so a newborn is shown at its spawn
    // point with age zero.
    Advance(seconds);
    if (_playing && seconds > 0.0f) {
        float duration = std::max(settings.duration, kShortestLife);
        float end = _cycleTime + seconds;
        // With a duration of 2, a cycle time of 1.9 and a step of 0.2, this counts the bursts in
        // [1.9, 2) and the loop below adds those in [0, 0.1). The floor on `duration` keeps that
        // loop from subtracting zero for ever.
        int due = BurstsDue(_cycleTime, std::min(end, duration));
        while (end >= duration && settings.looping) {
            end -= duration;
            due += BurstsDue(0.0f, std::min(end, duration));
        }
        // The fraction is carried to the next step. At 10 a second and steps of 0.016 s each adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _rateCarry += std::max(settings.rateOverTime, 0.0f) * seconds;
        auto byRate = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(byRate);
        Emit(due + byRate, before, now);
        if (end >= duration) {
            _playing = false;  // a one-shot cycle is over
        }
        _cycleTime = std::min(end, duration);
    }
    _lastFrame = now;
    _hasLastFrame = true;
}

void ParticleSystem::CollectActive(const World& world, std::vector<ParticleSystem*>& out) {
    ActiveRegistry<ParticleSystem>::Collect(world, out);
}

void ParticleSystem::OnCreate() {
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    ActiveRegistry<ParticleSystem>::Add(this);
    _hasLastFrame = false;
    if (settings.playOnAwake) {
        _playing = false;
        Play();
    }
}

// Nothing of a hidden effect is drawn, so nothing of it survives to pop up when shown again.
void ParticleSystem::OnDisable() {
    ActiveRegistry<ParticleSystem>::Remove(this);
    _playing = false;
    Clear();
}

// Particles are only ever looked at: no one reads them back into the game.
void ParticleSystem::OnAfterUpdate() {
    if (world().isPresented()) {
        Simulate(world().time().deltaTime());
    }
}

// Keeps both arrays at one length, since the same index serves both. When `amount` shrinks, live
// particles past the new end are dropped.
void ParticleSystem::EnsurePool() {
    auto amount = static_cast<std::size_t>(std::max(settings.amount, 0));
    if (_instances.size() != amount) {
        _instances.resize(amount);
        _motion.resize(amount);
        _count = std::min(_count, amount);
    }
}

// Burst particles whose moment lies in [from, to) of the cycle.
int ParticleSystem::BurstsDue(float from, float to) const {
    int due = 0;
    for (const ParticleBurst& burst : settings.bursts) {
        for (int c = 0; c < std::max(burst.cycles, 1); ++c) {
            float at = burst.time + static_cast<float>(c) * burst.interval;
            // The half-open range makes a burst on the border of two steps fire once. Time 0.5,
            // interval 0.2 and 3 cycles fall due at 0.5, 0.7 and 0.9.
            if (at >= from && at < to) {
                due += std::max(burst.count, 0);
            }
        }
    }
    return due;
}

// New particles are spread along the emitter's path over the frame, so a moving emitter
// leaves an even trail instead of clumps a frame apart.
void ParticleSystem::Emit(int count, const Frame& from, const Frame& to) {
    for (int k = 0; k < count && _count < _instances.size(); ++k) {
        // Four particles get the shares 0.25, 0.5, 0.75 and 1. Only the position is blended;
        // rotation and scale are those of `to`.
        float t = static_cast<float>(k + 1) / static_cast<float>(count);
        Frame at = to;
        at.position = Vec3::Lerp(from.position, to.position, t);
        Spawn(at);
    }
}

// Needs a free place, which Emit checks, as it writes at index `_count`. The order of the random
// picks matters: moving one changes what a given seed shows.
void ParticleSystem::Spawn(const Frame& at) {
    Random& random = world().effectsRandom();
    Vec3 direction;
    Vec3 local = ShapePoint(direction);
    Motion& motion = _motion[_count];
    motion.age = 0.0f;
    motion.lifetime = std::max(Pick(random, settings.lifetime), kShortestLife);
    motion.startSize = Pick(random, settings.startSize);
    motion.startColor =
        Color::Lerp(settings.startColor.min, settings.startColor.max, random.Value());
    float speed = Pick(random, settings.startSpeed);
    ParticleInstance& shown = _instances[_count];
    Vec3 position = local;
    if (settings.space == SimulationSpace::World) {
        // World particles take the node's pose here and stop following it. Local ones stay in the
        // node's space, and the renderer applies the transform when it draws them.
        position = at.position + at.rotation * Vec3::Scale(local, at.scale);
        direction = at.rotation * direction;
    }
    motion.velocity = direction * speed;
    shown.x = position.x;
    shown.y = position.y;
    shown.z = position.z;
    shown.size =
        motion.startSize *
        (settings.sizeOverLife.keys().empty() ? 1.0f : settings.sizeOverLife.Evaluate(0.0f));
    Color c = Multiply(motion.startColor, LifeColor(0.0f));
    shown.r = c.r;
    shown.g = c.g;
    shown.b = c.b;
    shown.a = c.a;
    ++_count;
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    Vec3 gravity = settings.gravity;
    if (settings.space == SimulationSpace::Local) {
        // Local particles move along the node's axes, so gravity is turned into them to pull the
        // same way however the node is rotated.
        gravity = transform().rotation().Inverse() * gravity;
    }
    // Exponential decay does not depend on how time is cut: at damping 1, two steps of 0.5 s keep
    // 0.607 each, together 0.368, the same as one step of 1 s.
    float drag = settings.damping > 0.0f ? std::exp(-settings.damping * seconds) : 1.0f;
    bool sized = !settings.sizeOverLife.keys().empty();
    for (std::size_t i = 0; i < _count;) {
        Motion& motion = _motion[i];
        motion.age += seconds;
        if (motion.age >= motion.lifetime) {
            // `i` stays put, because Retire may have moved another particle into this place that
            // still needs its step.
            Retire(i);
            continue;
        }
        motion.velocity = (motion.velocity + gravity * seconds) * drag;
        ParticleInstance& shown = _instances[i];
        shown.x += motion.velocity.x * seconds;
        shown.y += motion.velocity.y * seconds;
        shown.z += motion.velocity.z * seconds;
        float share = motion.age / motion.lifetime;
        shown.size = motion.startSize * (sized ? settings.sizeOverLife.Evaluate(share) : 1.0f);
        Color c = Multiply(motion.startColor, LifeColor(share));
        shown.r = c.r;
        shown.g = c.g;
        shown.b = c.b;
        shown.a = c.a;
        ++i;
    }
}

// The last live particle takes the retired one's place, keeping the live ones packed.
void ParticleSystem::Retire(std::size_t i) {
    --_count;
    _instances[i] = _instances[_count];
    _motion[i] = _motion[_count];
}

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

Vec3 ParticleSystem::ShapePoint(Vec3& outDirection) {
    const EmissionShapeSettings& shape = settings.shape;
    Random& random = world().effectsRandom();
    Vec3 axis = settings.direction.Normalized();
    if (axis == Vec3::Zero()) {
        axis = Vec3::Up();
    }
    switch (shape.type) {
        case EmissionShape::Point:
            outDirection = Deviate(axis, settings.spread);
            return shape.position;
        case EmissionShape::Sphere: {
            Vec3 offset = RandomInBall(shape.fromSurface) * shape.radius;
            Vec3 outward = offset.Normalized();
            outDirection = outward == Vec3::Zero() ? Deviate(axis, 180.0f) : outward;
            return shape.position + offset;
        }
        case EmissionShape::Cone: {
            Vec3 u, w;
            Basis(axis, u, w);
            // The square root spreads points evenly over the disc: a value of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            float r = shape.radius * std::sqrt(random.Value());
            float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            outDirection = Deviate(axis, shape.angle);
            return shape.position + u * (r * std::cos(phi)) + w * (r * std::sin(phi));
        }
        case EmissionShape::Ring: {
            Vec3 u, w;
            Basis(axis, u, w);
            float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            outDirection = u * std::cos(phi) + w * std::sin(phi);
            return shape.position + outDirection * shape.radius;
        }
        case EmissionShape::Box: {
            Vec3 offset(random.Range(-0.5f, 0.5f) * shape.scale.x,
                        random.Range(-0.5f, 0.5f) * shape.scale.y,
                        random.Range(-0.5f, 0.5f) * shape.scale.z);
            outDirection = Deviate(axis, settings.spread);
            return shape.position + offset;
        }
    }
    outDirection = axis;
    return shape.position;
}

// Uniform over the ball (or its surface) of radius 1.
Vec3 ParticleSystem::RandomInBall(bool onSurface) {
    Vec3 direction = Deviate(Vec3::Up(), 180.0f);
    // The cube root does the same for volume: 0.125 gives half the radius, and that ball holds an
    // eighth of the whole.
    float radius = onSurface ? 1.0f : std::cbrt(world().effectsRandom().Value());
    return direction * radius;
}

// A direction uniform over the cap of half-angle `degrees` around the unit vector `axis`.
Vec3 ParticleSystem::Deviate(const Vec3& axis, float degrees) {
    if (degrees <= 0.0f) {
        return axis;
    }
    Random& random = world().effectsRandom();
    float cosLimit = std::cos(std::min(degrees, 180.0f) * kDegrees);
    // Equal heights along the axis cover equal areas of a sphere, so the cosine is picked evenly,
    // not the angle. For 60 degrees it runs from 0.5 to 1, for 180 from -1 to 1.
    float cosTheta = random.Range(cosLimit, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    Vec3 u, w;
    Basis(axis, u, w);
    return axis * cosTheta + u * (sinTheta * std::cos(phi)) + w * (sinTheta * std::sin(phi));
}

// Walks the keys in order, so they have to be sorted by time; outside their range the first or
// last colour holds. With keys at 0.2 and 0.6, a share of 0.3 blends a quarter of the way.
Color ParticleSystem::LifeColor(float lifeShare) const {
    const std::vector<ColorKey>& keys = settings.colorOverLife;
    if (keys.empty()) {
        return Color::White();
    }
    if (lifeShare <= keys.front().time) {
        return keys.front().color;
    }
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (lifeShare <= keys[k].time) {
            float span = keys[k].time - keys[k - 1].time;
            float t = span > 0.0f ? (lifeShare - keys[k - 1].time) / span : 1.0f;
            return Color::Lerp(keys[k - 1].color, keys[k].color, t);
        }
    }
    return keys.back().color;
}

}  // namespace engine
