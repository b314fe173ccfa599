#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

// Where new particles appear, in the system's local frame (shape.position is added).
enum class EmissionShape {
    Point,   // at shape.position
    Sphere,  // inside a ball of shape.radius (on its surface with fromSurface)
    Cone,    // on a disc of shape.radius facing `direction`, flying out within shape.angle
    Box,     // inside a box of size shape.scale (a flat rectangle when scale.y is 0)
};

// How a particle's colour meets what is behind it.
enum class ParticleBlend { Alpha, Additive };

// World: particles stay where they were born when the emitter moves on (a trail).
// Local: they ride along with the emitter's node.
enum class SimulationSpace { World, Local };

// The picture on each camera-facing quad.
enum class ParticleSprite { SoftDisc, Square };

// A closed range, picked uniformly per particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();
};

// `count` particles at `time` seconds into each cycle of the emitter, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

struct ColorKey {
    float time = 0.0f;  // share of the particle's life, 0..1
    Color color = Color::White();
};

struct EmissionShapeSettings {
    EmissionShape type = EmissionShape::Point;
    Vec3 position;
    float radius = 0.5f;
    float angle = 25.0f;  // half-angle of a cone, degrees
    Vec3 scale = Vec3::One();
    bool fromSurface = false;
};

// Everything a designer tunes on one particle system. Plain data with defaults: fill the
// fields that matter and leave the rest.
struct ParticleSettings {
    // The pool: never more than this many particles alive at once.
    int amount = 100;
    // One cycle of the emitter in seconds; bursts are timed within it.
    float duration = 1.0f;
    bool looping = true;
    // Starts emitting as soon as it is enabled.
    bool playOnAwake = true;

    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    EmissionShapeSettings shape;
    // Flight direction for Point and Box shapes and the axis of a cone, in local space;
    // Sphere shapes fly outward from their centre.
    Vec3 direction = Vec3::Up();
    float spread = 0.0f;  // degrees of random deviation around `direction`

    FloatRange lifetime{1.0f, 1.0f};
    FloatRange startSpeed{1.0f, 1.0f};
    FloatRange startSize{0.2f, 0.2f};
    ColorRange startColor;

    Vec3 gravity;          // world units per second squared, in world space
    float damping = 0.0f;  // share of speed lost per second (exponential drag)

    // Multiplies the start colour over the particle's life; empty keeps it.
    std::vector<ColorKey> colorOverLife;
    // Multiplies the start size over life, the curve's time running 0..1; no keys keeps it.
    AnimationCurve sizeOverLife;

    ParticleBlend blend = ParticleBlend::Alpha;
    SimulationSpace space = SimulationSpace::World;
    ParticleSprite sprite = ParticleSprite::SoftDisc;
};

}  // namespace engine
