#pragma once

#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"
#include "game/Assets/GameAssets.h"
#include "game/Camera/CameraShake.h"
#include "game/Composition/PlayerComposition.h"

// What every level is seen through: the sun, the camera rig with its brain, the virtual camera
// riding behind the player and the one that looks at the end of the track.
struct StageComposition {
    StageComposition(engine::World& world, GameAssets& assets, const PlayerComposition& player);

    // The chase camera rises and pulls back by this much per row of the crowd behind the piece,
    // so the piece and every row stay in the lower part of the screen.
    static constexpr engine::Vec3 kChaseOffset{0.0f, 4.5f, -4.5f};
    static constexpr engine::Vec3 kChasePerRow{0.0f, 0.7f, -0.8f};
    // Rows of the crowd's formation for `members` (rows of 2, 3, 4, ... pieces).
    static int CrowdRows(int members);

    engine::CameraBrain* brain = nullptr;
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
    void Wire(GameAssets& assets, const PlayerComposition& player);
    void FrameCrowd(int members);

    std::shared_ptr<engine::Material> _groundMaterial;
};
