#pragma once

namespace engine {

// What the GPU needs of one live particle: its centre, the side of its square and its
// colour. Kept packed so that a system's live particles go up in one copy.
struct ParticleInstance {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

}  // namespace engine
