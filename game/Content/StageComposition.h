#pragma once

#include "engine/render/Material.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"
#include "game/Camera/CameraShake.h"
#include "game/Content/GameAssets.h"
#include "game/Content/PlayerComposition.h"

// What every level is seen through: the sun, the camera rig with its brain, the virtual camera
// riding behind the player and the one that looks at the end of the track.
struct StageComposition {
    StageComposition(engine::World& world, GameAssets& assets, const PlayerComposition& player);

    engine::Scenode* mainCamera = nullptr;
    engine::VirtualCamera* playerCamera = nullptr;
    engine::VirtualCamera* endCamera = nullptr;
    CameraShake* shake = nullptr;
    engine::SkyGradient* sky = nullptr;
    engine::Scenode* ground = nullptr;

    // Dresses the sky and the ground in the colours of the level object's theme (the default
    // theme when it carries none).
    void ApplyTheme(const engine::Scenode* level);

private:
    void BuildGround(engine::World& world);
    void BuildCameras(engine::World& world, const PlayerComposition& player);
    void Wire(GameAssets& assets);

    std::shared_ptr<engine::Material> _groundMaterial;
};
