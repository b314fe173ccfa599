/*
 * Builds the light, ground and cameras once, then lets the game's channels drive them. Each level
 * load recolours sky and ground and resets the chase camera, hits and losses shake the view, and
 * changes in crowd size move the chase camera back or forward. The player composition must exist
 * first, since its nodes are followed and its crowd counter is read.
 */
#include "game/Composition/StageComposition.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Camera/CameraAutoFOV.h"
#include "game/Camera/CheckForCameraBlending.h"
#include "game/Camera/VirtualCameraHandler.h"
#include "game/Templates/LevelLook.h"

namespace {
// A field under every track, wide and long enough for any level; knocked pieces land on it.
constexpr engine::Vec3 kGroundCenter{0.0f, -0.8f, 150.0f};
// Around a centre at y -0.8 and z 150, this puts the top at -0.7 and the length from -100 to 400.
constexpr engine::Vec3 kGroundSize{400.0f, 0.2f, 500.0f};
constexpr float kCrowdShakeScale = 0.35f;
}  // namespace

// The handlers bound here capture this object, so it has to stay at its address for as long as the
// channels can raise.
StageComposition::StageComposition(engine::World& world, GameAssets& assets,
                                   const PlayerComposition& player) {
    world.Build([&] {
        engine::Scenode& sun = world.CreateNode("Sun");
        sun.transform().setRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
        sun.AddComponent<engine::Light>().intensity = 1.1f;
        BuildGround(world);
        BuildCameras(world, player);
    });
    // Runs after the build, which makes the sky, camera and material it writes to; null gives the
    // default colours until a level loads.
    ApplyTheme(nullptr);
    Wire(assets, player);
}

void StageComposition::BuildGround(engine::World& world) {
    ground = &world.CreateNode("Ground");
    ground->transform().setPosition(kGroundCenter);
    engine::MeshBuilder box;
    // Centred on the node's origin, so the mesh matches the collider of the same size below.
    box.AddBox(engine::Vec3::Zero(), kGroundSize);
    ground->AddComponent<engine::MeshFilter>().setMesh(box.Build());
    _groundMaterial = engine::Material::Create("Standard");
    // Under the road and everything on it: drawn after them, it shades only what they leave.
    _groundMaterial->setRenderQueue(engine::Material::kBackdropQueue);
    ground->AddComponent<engine::MeshRenderer>().setSharedMaterial(_groundMaterial);
    ground->AddComponent<engine::BoxCollider>().setSize(kGroundSize);
}

void StageComposition::BuildCameras(engine::World& world, const PlayerComposition& player) {
    engine::Scenode& rig = world.CreateNode("CameraRig");
    brain = &rig.AddComponent<engine::CameraBrain>();
    brain->blendTime = 1.2f;
    rig.AddComponent<CheckForCameraBlending>();
    // The brain moves the rig; the camera sits on a child so a shake shows on top of it.
    mainCamera = &world.CreateNode("MainCamera", &rig);
    mainCamera->setTag(engine::Camera::kMainCameraTag);
    mainCamera->AddComponent<engine::Camera>();
    sky = &mainCamera->AddComponent<engine::SkyGradient>();
    mainCamera->AddComponent<CameraAutoFOV>();
    shake = &mainCamera->AddComponent<CameraShake>();
    shake->shakeDuration = 0.25f;
    shake->shakeStrenght = {0.25f, 0.25f, 0.0f};
    shake->vibrato = 12;
    shake->randomness = 90.0f;

    playerCamera = &world.CreateNode("PlayerCamera").AddComponent<engine::VirtualCamera>();
    // The position comes from the root and the aim from a child of the piece, so the piece moving
    // within the root turns the view without moving the followed point.
    playerCamera->follow = player.root;
    playerCamera->lookAt = player.cameraTarget;
    playerCamera->followOffset = kChaseOffset;
    playerCamera->damping = 0.15f;
    playerCamera->priority = 10;

    endCamera = &world.CreateNode("EndCamera").AddComponent<engine::VirtualCamera>();
    // Starts below the chase camera's 10; the handler made in Wire is given this camera.
    endCamera->priority = 0;
}

void StageComposition::ApplyTheme(const engine::Scenode* level) {
    const LevelLook* look = level ? level->GetComponent<LevelLook>() : nullptr;
    // Held by value, because the fallback theme is a temporary.
    const LevelTheme theme = look ? look->theme : LevelTheme{};
    sky->zenith = theme.skyZenith;
    sky->horizon = theme.skyHorizon;
    mainCamera->GetComponent<engine::Camera>()->backgroundColor = theme.skyHorizon;
    _groundMaterial->SetColor("_Color", theme.ground);
}

void StageComposition::Wire(GameAssets& assets, const PlayerComposition& player) {
    // The level object is read when the event arrives, not when the handler is bound, so each load
    // is dressed in its own theme.
    assets.onLevelLoaded.Register(
        *sky, [this, &assets] { ApplyTheme(assets.currentLevelObject.Value().Get()); });
    auto& handler = endCamera->node().AddComponent<VirtualCameraHandler>();
    handler.endGameCamera = endCamera;
    assets.onLevelLoaded.Register(handler, [&handler] { handler.OnLevelLoad(); });
    assets.onPlayerHitEnemy.Register(*shake, [this] { shake->Shake(); });
    // The crowd's knocks and losses are felt at a third of the piece's own.
    assets.onCrowdHitEnemy.Register(*shake, [this] { shake->Shake(kCrowdShakeScale); });
    assets.onMemberLost.Register(*shake, [this] { shake->Shake(kCrowdShakeScale); });
    // The crowd's counter has recounted by the time these arrive: it was bound first.
    const CrowdCounter* crowd = player.crowd;
    assets.onCrowdGrew.Register(*playerCamera, [this](int members) { FrameCrowd(members); });
    // This channel carries no count, so the size is taken from the counter.
    assets.onMemberLost.Register(*playerCamera, [this, crowd] { FrameCrowd(crowd->size()); });
    // Back to the bare chase offset, whatever the last run's crowd was.
    assets.onLevelLoaded.Register(*playerCamera, [this] { FrameCrowd(0); });
}

// A part-filled row counts as a whole one: 5 members fill rows of 2 and 3 and give 2, a sixth
// opens a third row, and zero or fewer give 0.
int StageComposition::CrowdRows(int members) {
    int rows = 0;
    for (int slots = 2; members > 0; ++slots) {
        members -= slots;
        ++rows;
    }
    return rows;
}

// Computed from the base offset each time, so repeated calls don't add up: 5 members make 2 rows
// and an offset of 5.9 up and 6.1 back.
void StageComposition::FrameCrowd(int members) {
    playerCamera->followOffset =
        kChaseOffset + kChasePerRow * static_cast<float>(CrowdRows(members));
}
