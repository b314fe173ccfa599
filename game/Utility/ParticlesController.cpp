/*
 * Forwards play, stop and clear to one particle system. While particle is unset, as before the
 * lookup in OnStart, the calls do nothing.
 */
#include "game/Utility/ParticlesController.h"

#include "engine/scene/Scenode.h"

void ParticlesController::OnStart() {
    if (!particle) {
        particle = node().GetComponent<engine::ParticleSystem>();
    }
}

void ParticlesController::Play() {
    if (particle) {
        particle->Play();
    }
}

void ParticlesController::Stop() {
    if (particle) {
        particle->Stop();
    }
}

void ParticlesController::Clear() {
    if (particle) {
        particle->Clear();
    }
}
