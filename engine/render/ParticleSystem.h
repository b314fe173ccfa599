#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/render/ParticleInstance.h"
#include "engine/render/ParticleSettings.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class World;

// A particle effect on a node: emits by rate and bursts from its shape, moves its particles
// under gravity and drag, fades and sizes them over their life and hands the live ones to the
// renderer, which draws them as camera-facing squares in one draw call.
//
// The pool is `settings.amount` particles, made once (and again only when `amount` changes);
// a frame allocates nothing, and emission beyond the pool is dropped. Random picks come from
// the World's effects generator, so a run with the same seed shows the same particles and
// effects never take numbers from the gameplay's generator.
//
// It advances after every frame's updates with scaled time, so a paused game freezes it.
class ParticleSystem : public Behaviour {
public:
    ParticleSettings settings;

    // Starts emitting from the beginning of a cycle (bursts fire again); particles already
    // alive go on. Does nothing while it is playing.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle at once; emission is left as it is.
    void Clear();
    // Spawns up to `count` particles now, playing or not; the pool's free places limit it.
    void Emit(int count);

    // Emitting, or particles still alive.
    bool IsAlive() const { return _playing || _count > 0; }
    bool isPlaying() const { return _playing; }
    std::size_t particleCount() const { return _count; }
    // Seconds into the current cycle.
    float cycleTime() const { return _cycleTime; }

    // Advances the system by `seconds` as a frame does: emits, moves, ages and retires.
    void Simulate(float seconds);

    // The live particles, in the system's space (see settings.space).
    std::span<const ParticleInstance> instances() const { return {_instances.data(), _count}; }
    // Age of live particle i, for whoever needs more than the picture.
    float AgeOf(std::size_t i) const { return _motion[i].age; }

    // Every enabled system on an active node of `world`, in the order they were enabled.
    static void CollectActive(const World& world, std::vector<ParticleSystem*>& out);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate() override;

private:
    struct Motion {
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 0.0f;
        Color startColor;
    };
    struct Frame {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    void EnsurePool();
    void Emit(int count, const Frame& from, const Frame& to);
    int BurstsDue(float from, float to) const;
    void Spawn(const Frame& at);
    void Advance(float seconds);
    void Retire(std::size_t i);
    Frame CurrentFrame() const;
    Vec3 ShapePoint(Vec3& outDirection);
    Vec3 RandomInBall(bool onSurface);
    Vec3 Deviate(const Vec3& axis, float degrees);
    Color LifeColor(float lifeShare) const;

    std::vector<ParticleInstance> _instances;
    std::vector<Motion> _motion;
    std::size_t _count = 0;
    bool _playing = false;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;
    Frame _lastFrame;
    bool _hasLastFrame = false;
};

}  // namespace engine
