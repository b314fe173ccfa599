#include "game/Content/InterfaceComposition.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/UiSprites.h"

namespace {
// Each hint picture stays up for half a second (durations are thirtieths of a second).
constexpr float kHintFrameThirtieths = 15.0f;
constexpr engine::Color kHintColor{1.0f, 1.0f, 1.0f, 0.9f};

engine::RectTransform& Place(engine::Scenode& node, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}
}  // namespace

InterfaceComposition::InterfaceComposition(engine::World& world, GameAssets& assets) {
    world.Build([&] {
        engine::Scenode& canvas = world.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        BuildLabel(world, canvas, assets);
        BuildTutorial(world, canvas, assets);
    });
    Wire(assets);
}

void InterfaceComposition::BuildLabel(engine::World& world, engine::Scenode& canvas,
                                      GameAssets& assets) {
    engine::Scenode& node = world.CreateNode("LevelLabel", &canvas);
    Place(node, {0.5f, 1.0f}, {0.0f, -70.0f}, {500.0f, 90.0f});
    auto& text = node.AddComponent<engine::Text>();
    text.fontSize = 64.0f;
    levelLabel = &node.AddComponent<UpdateLabelBehaviour>();
    levelLabel->prependLabel = "Level";
    levelLabel->label = &text;
    levelLabel->levelPlaying = &assets.levelsPlayed;
    levelLabel->isToHideAtLevelEnd =
        &assets.registry.Get<engine::SharedConst<bool>>("hideLabelAtEnd", true);
}

void InterfaceComposition::BuildTutorial(engine::World& world, engine::Scenode& canvas,
                                         GameAssets& assets) {
    auto& frames = assets.registry.Get<TutorialType>("swipeHint");
    frames.sprites = UiSprites::SwipeHintFrames();
    frames.times.assign(frames.sprites.size(), kHintFrameThirtieths);
    frames.text = "DRAG TO STEER";

    engine::Scenode& picture = world.CreateNode("TutorialImage", &canvas);
    Place(picture, {0.5f, 0.0f}, {0.0f, 150.0f},
          {static_cast<float>(UiSprites::kSwipeWidth) * 1.5f,
           static_cast<float>(UiSprites::kSwipeHeight) * 1.5f});
    auto& image = picture.AddComponent<engine::Image>();
    engine::Scenode& textGroup = world.CreateNode("TutorialText", &canvas);
    Place(textGroup, {0.5f, 0.0f}, {0.0f, 70.0f}, {600.0f, 80.0f});
    engine::Scenode& textNode = world.CreateNode("Text", &textGroup);
    Place(textNode, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 80.0f});
    auto& text = textNode.AddComponent<engine::Text>();
    text.fontSize = 44.0f;

    tutorial = &canvas.AddComponent<TutorialManager>();
    tutorial->tutorialColor = kHintColor;
    tutorial->speedMultiplier = &assets.registry.Get<engine::SharedVar<float>>("tutorialSpeed");
    tutorial->speedMultiplier->SetValue(1.0f);
    tutorial->isToShowTutorialText =
        &assets.registry.Get<engine::SharedVar<bool>>("isToShowTutorialText");
    tutorial->isToShowTutorialText->SetValue(true);
    tutorial->tutorialType = &frames;
    tutorial->image = &image;
    tutorial->tutorialTextUI = &text;
}

void InterfaceComposition::Wire(GameAssets& assets) {
    assets.showTutorial.Register(*tutorial, [this] { tutorial->Show(); });
    assets.hideTutorial.Register(*tutorial, [this] { tutorial->Hide(); });
    assets.onLevelLoaded.Register(*levelLabel, [this] { levelLabel->ShowLabel(); });
    assets.onLevelWin.Register(*levelLabel, [this] { levelLabel->HideLabel(); });
    assets.onLevelFail.Register(*levelLabel, [this] { levelLabel->HideLabel(); });
}
