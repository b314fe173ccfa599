#include "game/Composition/FinaleComposition.h"

#include <string>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Gameplay/BossManager.h"

namespace {
// The end camera's place in the axes of the level's end point (which faces down the track):
// behind and to the right of the fight, then closer at the impact.
constexpr engine::Vec3 kEndView{1.4f, 3.2f, -9.5f};
constexpr engine::Vec3 kEndPushIn{1.3f, 2.3f, -6.6f};
constexpr float kPushInRealSeconds = 0.6f;
// The merge takes this long per member on top of its own time, as the player manager waits.
constexpr float kMergeSecondsPerMember = 0.1f;

constexpr float kCounterFontSize = 76.0f;
const engine::Color kCounting = engine::Color::White();
const engine::Color kStronger{0.45f, 0.95f, 0.45f, 1.0f};
const engine::Color kWeaker{1.0f, 0.45f, 0.4f, 1.0f};
// A dark band behind the figures keeps them readable over sky and grass alike. It is solid: the
// win's confetti falls through this part of the view, and through a see-through band it
// speckled the figures.
const engine::Color kCounterBand{0.07f, 0.08f, 0.11f, 1.0f};
}  // namespace

FinaleComposition::FinaleComposition(engine::World& world, GameAssets& assets,
                                     StageComposition& stage, PlayerComposition& player)
    : _world(world), _assets(assets), _stage(stage), _player(player) {
    world.Build([&] {
        slowMotion = &world.CreateNode("SlowMotion").AddComponent<SlowMotion>();
        BuildCounter(world);
    });
    _stage.endCamera->followOffset = kEndView;
    Wire(assets);
}

// Drawn under the end panels, which are built later on a canvas of their own.
void FinaleComposition::BuildCounter(engine::World& world) {
    engine::Scenode& canvas = world.CreateNode("FinaleCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Scenode& node = world.CreateNode("Strength", &canvas);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchor({0.5f, 1.0f});
    rect.anchoredPosition = {0.0f, -175.0f};
    rect.sizeDelta = {600.0f, 100.0f};
    node.AddComponent<engine::Image>().color = kCounterBand;
    strength = &node.AddComponent<engine::Text>();
    strength->fontSize = kCounterFontSize;
    node.SetActive(false);
}

void FinaleComposition::Wire(GameAssets& assets) {
    engine::Scenode& owner = slowMotion->node();
    assets.onPlayerReachEnd.Register(owner, [this](engine::Collider*) { OnReachedEnd(); });
    assets.playerWon.Register(owner, [this] { OnBossContact(); });
    assets.bossWon.Register(owner, [this] { OnBossContact(); });
    assets.onLevelLoaded.Register(owner, [this] { OnLevelLoaded(); });
}

void FinaleComposition::OnReachedEnd() {
    _stage.endCamera->priority = kEndCameraLive;
    engine::Scenode* level = _assets.currentLevelObject.Value().Get();
    const BossManager* boss = level ? level->GetComponentInChildren<BossManager>() : nullptr;
    if (!boss) {
        return;
    }
    // Counted from the player's own level up to the strength, at the pace of the merge.
    const PlayerManager& manager = *_player.manager;
    const int from = manager.myLevel.Value();
    const int to = manager.Strength();
    const int bossLevel = boss->level.Value();
    const float seconds =
        manager.mergeTime +
        kMergeSecondsPerMember * static_cast<float>(_player.followers->childCount());
    ShowCount(from, bossLevel, to);
    strength->node().SetActive(true);
    engine::TweenSystem& tweens = engine::TweenSystem::In(_world);
    tweens.Kill(_count);
    _count = tweens
                 .FloatTo(static_cast<float>(from), static_cast<float>(to), seconds,
                          [this, bossLevel, to](float value) {
                              ShowCount(static_cast<int>(value + 0.5f), bossLevel, to);
                          })
                 .SetEase(engine::Ease::Linear)
                 .id();
}

void FinaleComposition::ShowCount(int shown, int bossLevel, int final) {
    strength->SetText(std::to_string(shown) + " vs " + std::to_string(bossLevel));
    if (shown < final) {
        strength->SetColor(kCounting);
    } else {
        strength->SetColor(final > bossLevel ? kStronger : kWeaker);
    }
}

void FinaleComposition::OnBossContact() {
    // Felt once, as the level's win or loss: the contact asks for no haptic of its own.
    slowMotion->Play(kImpactTimeScale, kImpactRealSeconds);
    engine::VirtualCamera* camera = _stage.endCamera;
    engine::TweenSystem& tweens = engine::TweenSystem::In(_world);
    tweens.Kill(_pushIn);
    _pushIn = tweens
                  .FloatTo(0.0f, 1.0f, kPushInRealSeconds,
                           [camera](float t) {
                               camera->followOffset = engine::Vec3::Lerp(kEndView, kEndPushIn, t);
                           })
                  .SetEase(engine::Ease::OutCubic)
                  .SetRealTime()
                  .id();
}

// The load happens while the screen is faded out: the camera cuts back to the chase view.
void FinaleComposition::OnLevelLoaded() {
    engine::TweenSystem& tweens = engine::TweenSystem::In(_world);
    tweens.Kill(_count);
    tweens.Kill(_pushIn);
    slowMotion->Stop();
    strength->node().SetActive(false);
    _stage.endCamera->priority = kEndCameraIdle;
    _stage.endCamera->followOffset = kEndView;
    _stage.brain->Cut();
}
