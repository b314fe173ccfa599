#include "game/Templates/LevelTemplates.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Presentation/ThreatLabel.h"
#include "game/Templates/BossTemplate.h"
#include "game/Templates/EnemyTemplate.h"
#include "game/Templates/FriendTemplate.h"
#include "game/Templates/LevelLook.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "game/TrackBuilder/TrackPlacement.h"
#include "game/TrackBuilder/TrackSurface.h"

using Brevane::TrackBuilder::Track;
using Brevane::TrackBuilder::TrackBuilderSettings;
using Brevane::TrackBuilder::TrackInfo;
using Brevane::TrackBuilder::TrackSurface;

namespace {

// The end marker stands this far before the track's end, across the whole road: the push at
// the boss that starts there was tuned from about this far before the road's end.
constexpr float kEndMarkerInset = 1.3f;
constexpr engine::Vec3 kEndMarkerSize{6.0f, 3.0f, 1.0f};

// The stand the boss waits on: a step up from the road, deep enough to reach the field below.
constexpr float kPlatformRise = 0.4f;
constexpr engine::Vec3 kPlatformSize{3.2f, 1.2f, 3.2f};
constexpr engine::Color kPlatformColor{0.58f, 0.56f, 0.62f, 1.0f};

struct PlacedPiece {
    engine::Template recipe;
    TrackPlacement place;
};

struct LevelContents {
    std::vector<PlacedPiece> pieces;
    TrackPlacement end;
    std::optional<PlacedPiece> boss;
};

void BuildEndMarker(engine::Scenode& root, const TrackPlacement& place) {
    engine::Scenode& marker = root.world().CreateNode("EndTrack", &root);
    marker.setTag("EndTrack");
    marker.transform().setLocalPosition(place.position);
    marker.transform().setLocalRotation(place.rotation);
    auto& trigger = marker.AddComponent<engine::BoxCollider>();
    trigger.setSize(kEndMarkerSize);
    trigger.setIsTrigger(true);
}

// The point the end-of-track camera follows and looks at: over most of the way from the end
// marker to the boss, facing down the track, so the camera's offset is in the track's axes.
void BuildEndCamera(engine::Scenode& root, const TrackPlacement& end) {
    engine::Scenode& endCamera = root.world().CreateNode("TrackEndCamera", &root);
    endCamera.setTag("TrackEndCamera");
    const engine::Vec3 forward = end.rotation * engine::Vec3::Forward();
    endCamera.transform().setLocalPosition(end.position +
                                           forward * (LevelTemplates::kBossBeyondEnd * 0.7f) +
                                           engine::Vec3{0.0f, 1.8f, 0.0f});
    endCamera.transform().setLocalRotation(end.rotation);
}

// `top` is the middle of the platform's upper face, where the boss stands.
void BuildBossPlatform(engine::Scenode& root, const TrackPlacement& top) {
    engine::Scenode& platform = root.world().CreateNode("BossPlatform", &root);
    platform.transform().setLocalPosition(top.position -
                                          engine::Vec3{0.0f, kPlatformSize.y * 0.5f, 0.0f});
    platform.transform().setLocalRotation(top.rotation);
    engine::MeshBuilder box;
    box.AddBox(engine::Vec3::Zero(), kPlatformSize);
    platform.AddComponent<engine::MeshFilter>().setMesh(box.Build());
    static const std::shared_ptr<engine::Material> stone = [] {
        auto made = engine::Material::Create("Standard");
        made->SetColor("_Color", kPlatformColor);
        return made;
    }();
    platform.AddComponent<engine::MeshRenderer>().setSharedMaterial(stone);
    platform.AddComponent<engine::BoxCollider>().setSize(kPlatformSize);
}

// The enemy's number tells whether the player's piece beats it now.
engine::Template WithThreatLabel(engine::Template enemy, GameAssets& assets) {
    enemy.build = [inner = std::move(enemy.build), &assets](engine::Scenode& root) {
        inner(root);
        auto& threat = root.AddComponent<ThreatLabel>();
        threat.playerLevel = &assets.playerLevel;
        threat.onPlayerLevelChanged = &assets.onPlayerLevelChanged;
    };
    return enemy;
}

// The road's shared material keeps its lane markings; only this level's copy takes its colour.
void PaintRoad(engine::Scenode& trackNode, const engine::Color& road) {
    if (auto* renderer = trackNode.GetComponent<engine::MeshRenderer>()) {
        engine::MaterialPropertyBlock block;
        block.SetColor("_Color", road);
        renderer->SetPropertyBlock(block);
    }
}

}  // namespace

void LevelTemplates::Describe(const LevelData& level, LevelDataBuilder& described) {
    described.EnemiesDatas.clear();
    for (const LevelData::Placement& enemy : level.enemies) {
        described.EnemiesDatas.push_back(
            {enemy.type.value_or(PieceTypeForLevel(enemy.level)), enemy.level});
    }
    described.bossType = level.bossType.value_or(PieceTypeForLevel(level.bossLevel));
}

engine::Template LevelTemplates::Make(const LevelData& level) const {
    engine::Template recipe;
    recipe.name = level.name;
    if (!level.track) {
        return recipe;
    }
    // Placements are worked out once here; every copy of the level reuses them.
    Track measured = *level.track;
    measured.EvaluateParameters(LevelData::kPlacementResolution, true);
    auto contents = std::make_shared<LevelContents>();
    LevelDataBuilder cast(level.name);
    Describe(level, cast);
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        EnemyTemplate::Settings settings;
        settings.level = cast.EnemiesDatas[i].level;
        settings.pieceType = cast.EnemiesDatas[i].type;
        settings.force = kEnemyForce;
        settings.delay = kEnemyPushDelay;
        const LevelData::Placement& enemy = level.enemies[i];
        contents->pieces.push_back(
            {WithThreatLabel(EnemyTemplate::Make(_pieces, settings), _assets),
             TrackPlacement::At(measured, enemy.distance, enemy.x)});
    }
    for (const LevelData::Placement& friendly : level.friends) {
        contents->pieces.push_back({FriendTemplate::Make(_assets, friendly.level),
                                    TrackPlacement::At(measured, friendly.distance, friendly.x)});
    }
    contents->end = TrackPlacement::At(
        measured, std::max(measured.MeasuredLength() - kEndMarkerInset, 0.0f), 0.0f);
    if (level.bossLevel > 0) {
        // Past the end marker, facing back down the track at the oncoming player.
        const engine::Vec3 forward = contents->end.rotation * engine::Vec3::Forward();
        contents->boss =
            PlacedPiece{BossTemplate::Make(_pieces, _assets, level.bossLevel, cast.bossType),
                        {contents->end.position + forward * kBossBeyondEnd +
                             engine::Vec3{0.0f, kPlatformRise, 0.0f},
                         contents->end.rotation * engine::Quat::Euler(0, 180, 0)}};
    }
    const Track authored = *level.track;
    // Made the first time the level is built and kept for its later copies: a session reads
    // every level at its start, but plays few of them.
    auto surface = std::make_shared<std::optional<TrackSurface>>();
    const TrackBuilderSettings settings = level.surface;
    const LevelTheme theme = level.theme;
    recipe.build = [authored, settings, props = _props, surface, contents,
                    theme](engine::Scenode& root) {
        if (!*surface) {
            surface->emplace(TrackSurface::Generate(
                authored, settings,
                [&props](const std::string& name) { return props->Find(name); }));
        }
        engine::World& world = root.world();
        root.AddComponent<LevelLook>().theme = theme;
        engine::Scenode& trackNode = world.CreateNode("Track", &root);
        // Each copy gets its own track, so editing one level object never reaches another.
        trackNode.AddComponent<TrackInfo>().Track = std::make_shared<Track>(authored);
        (*surface)->AddTo(trackNode);
        PaintRoad(trackNode, theme.road);
        engine::Scenode& piecesNode = world.CreateNode("Pieces", &root);
        for (const PlacedPiece& piece : contents->pieces) {
            world.Instantiate(piece.recipe, piece.place.position, piece.place.rotation,
                              &piecesNode);
        }
        BuildEndMarker(root, contents->end);
        BuildEndCamera(root, contents->end);
        if (contents->boss) {
            BuildBossPlatform(root, contents->boss->place);
            world.Instantiate(contents->boss->recipe, contents->boss->place.position,
                              contents->boss->place.rotation, &root);
        }
    };
    return recipe;
}

void LevelTemplates::Fill(const LevelLibrary& library,
                          engine::SharedList<engine::Template>& levelSet,
                          engine::SharedList<int>& skippable) const {
    levelSet.Clear();
    skippable.Clear();
    for (const LevelData& level : library.levels()) {
        levelSet.Add(Make(level));
    }
    for (int index : library.skippable()) {
        skippable.Add(index);
    }
}
