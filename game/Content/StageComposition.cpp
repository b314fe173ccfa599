/*
 * Sets up the sun, the camera rig and two virtual cameras, then ties them to the game's events.
 * The player composition must already be built, since the chase camera takes its root to follow
 * and its cameraTarget to look at. BuildCameras has to run before Wire, which uses the shake and
 * end camera it creates.
 */
#include "game/Content/StageComposition.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "game/Camera/CameraAutoFOV.h"
#include "game/Camera/CheckForCameraBlending.h"
#include "game/Camera/VirtualCameraHandler.h"

namespace {
constexpr engine::Color kSky{0.55f, 0.76f, 0.93f, 1.0f};
// Behind and above the piece, in the player's own axes.
constexpr engine::Vec3 kChaseOffset{0.0f, 5.5f, -7.5f};
}  // namespace

StageComposition::StageComposition(engine::World& world, GameAssets& assets,
                                   const PlayerComposition& player) {
    world.Build([&] {
        engine::Scenode& sun = world.CreateNode("Sun");
        sun.transform().setRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
        sun.AddComponent<engine::Light>().intensity = 1.1f;
        BuildCameras(world, player);
    });
    Wire(assets);
}

void StageComposition::BuildCameras(engine::World& world, const PlayerComposition& player) {
    engine::Scenode& rig = world.CreateNode("CameraRig");
    rig.AddComponent<engine::CameraBrain>().blendTime = 1.2f;
    rig.AddComponent<CheckForCameraBlending>();
    // The brain moves the rig; the camera sits on a child so a shake shows on top of it.
    mainCamera = &world.CreateNode("MainCamera", &rig);
    mainCamera->setTag(engine::Camera::kMainCameraTag);
    auto& camera = mainCamera->AddComponent<engine::Camera>();
    camera.backgroundColor = kSky;
    mainCamera->AddComponent<CameraAutoFOV>();
    shake = &mainCamera->AddComponent<CameraShake>();
    shake->shakeDuration = 0.25f;
    shake->shakeStrenght = {0.25f, 0.25f, 0.0f};
    shake->vibrato = 12;
    shake->randomness = 90.0f;

    playerCamera = &world.CreateNode("PlayerCamera").AddComponent<engine::VirtualCamera>();
    // Following the root rather than the piece keeps the piece's own sideways movement out of the
    // followed position; the aim comes from cameraTarget, which hangs under the piece.
    playerCamera->follow = player.root;
    playerCamera->lookAt = player.cameraTarget;
    playerCamera->followOffset = kChaseOffset;
    playerCamera->damping = 0.15f;
    playerCamera->priority = 10;

    endCamera = &world.CreateNode("EndCamera").AddComponent<engine::VirtualCamera>();
    endCamera->priority = 0;
}

void StageComposition::Wire(GameAssets& assets) {
    auto& handler = endCamera->node().AddComponent<VirtualCameraHandler>();
    handler.endGameCamera = endCamera;
    // handler refers to a component held by the end camera's node, not to a local object, so the
    // captured reference stays usable after Wire returns.
    assets.onLevelLoaded.Register(handler, [&handler] { handler.OnLevelLoad(); });
    assets.onPlayerHitEnemy.Register(*shake, [this] { shake->Shake(); });
}
