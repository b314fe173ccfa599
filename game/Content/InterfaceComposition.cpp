/*
 * Builds the canvas with its label, swipe hint, end panels, pause menu and fade cover, then
 * connects them to the game's events. The Build methods create nodes and store pointers to them in
 * members; Wire runs afterwards because it dereferences those pointers. Button presses go out
 * through the level manager, the reload channel or the pause menu, while level events come back in
 * to show and hide parts. Children are created in drawing order, so moving a Build call changes
 * what covers what.
 */
#include "game/Content/InterfaceComposition.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/UiSprites.h"
#include "game/UI/ToggleButtonBehaviour.h"
#include "game/UI/UIPauseMenuReload.h"

namespace {
// Each hint picture stays up for half a second (durations are thirtieths of a second).
constexpr float kHintFrameThirtieths = 15.0f;
constexpr engine::Color kHintColor{1.0f, 1.0f, 1.0f, 0.9f};

// The end screens wait a moment so the last hit or the boss fight can be seen.
constexpr float kWinPanelDelay = 1.5f;
constexpr float kLosePanelDelay = 1.0f;
constexpr float kFadeSeconds = 0.3f;
constexpr engine::Color kPanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kButtonFace{0.15f, 0.2f, 0.3f, 0.85f};

// A flat picture of one colour; the toggles' on and off faces.
engine::Sprite Swatch(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // 4 by 4 pixels of four bytes each give 64 bytes, all fully opaque.
    constexpr int kSide = 4;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < kSide * kSide; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    return engine::Sprite(kSide, kSide, std::move(rgba));
}

// Pins a node to a single point of its parent: the anchor is a fraction of the parent's size, and
// position is an offset from that point. The level label, for example, uses {0.5, 1} with y -70,
// which puts it at the middle of the top edge, 70 units down.
engine::RectTransform& Place(engine::Scenode& node, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}
}  // namespace

InterfaceComposition::InterfaceComposition(
    engine::World& world, GameAssets& assets,
    Brevane::LevelManager::LevelManagerDebugger& levelManager) {
    // The pause panel is built before the pause button, so the button is drawn above the panel's
    // shade. The panel's callbacks use pauseMenu, which is still null at that moment; this works
    // because they read it through this only when pressed.
    world.Build([&] {
        engine::Scenode& canvas = world.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        BuildLabel(world, canvas, assets);
        // Created before the panels, so popups are drawn beneath them.
        popupLayer = &world.CreateNode("Popups", &canvas);
        BuildTutorial(world, canvas, assets);
        BuildEndPanels(world, canvas, assets, levelManager);
        BuildPausePanel(world, canvas, assets);
        BuildPause(world, canvas, assets);
        BuildFader(world, canvas);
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
    // The true is handed over with the name as the constant's value; the pause button's matching
    // setting is made the same way.
    levelLabel->isToHideAtLevelEnd =
        &assets.registry.Get<engine::SharedConst<bool>>("hideLabelAtEnd", true);
}

void InterfaceComposition::BuildTutorial(engine::World& world, engine::Scenode& canvas,
                                         GameAssets& assets) {
    auto& frames = assets.registry.Get<TutorialType>("swipeHint");
    frames.sprites = UiSprites::SwipeHintFrames();
    // One time per picture, so the two lists stay the same length even if the number of frames
    // changes.
    frames.times.assign(frames.sprites.size(), kHintFrameThirtieths);
    frames.text = "DRAG TO STEER";

    engine::Scenode& picture = world.CreateNode("TutorialImage", &canvas);
    // The picture is drawn at one and a half times its pixel size and sits 150 units above the
    // bottom edge, with the text below it at 70.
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
    // Set here so the hint runs at normal speed from the start.
    tutorial->speedMultiplier->SetValue(1.0f);
    tutorial->isToShowTutorialText =
        &assets.registry.Get<engine::SharedVar<bool>>("isToShowTutorialText");
    tutorial->isToShowTutorialText->SetValue(true);
    tutorial->tutorialType = &frames;
    tutorial->image = &image;
    tutorial->tutorialTextUI = &text;
}

// A labelled button on the canvas; `onClick` is the caller's to fill.
engine::Button& AddButton(engine::World& world, engine::Scenode& parent, const char* name,
                          const char* label, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size) {
    engine::Scenode& node = world.CreateNode(name, &parent);
    Place(node, anchor, position, size);
    // The image shares the button's node, and BuildPause relies on that when it fetches the image
    // from there.
    node.AddComponent<engine::Image>().color = kButtonFace;
    engine::Scenode& words = world.CreateNode("Text", &node);
    Place(words, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& text = words.AddComponent<engine::Text>();
    text.SetText(label);
    text.fontSize = 40.0f;
    return node.AddComponent<engine::Button>();
}

// Makes a shaded panel with a heading and returns it still active; the caller adds buttons and
// hides it.
engine::Scenode& InterfaceComposition::BuildPanel(engine::World& world, engine::Scenode& canvas,
                                                  const char* name, const char* title) {
    engine::Scenode& panel = world.CreateNode(name, &canvas);
    auto& shade = panel.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the shade over the whole parent,
    // whatever the screen size.
    shade.anchorMin = {0.0f, 0.0f};
    shade.anchorMax = {1.0f, 1.0f};
    shade.sizeDelta = {0.0f, 0.0f};
    panel.AddComponent<engine::Image>().color = kPanelShade;
    engine::Scenode& heading = world.CreateNode("Title", &panel);
    Place(heading, {0.5f, 0.5f}, {0.0f, 200.0f}, {700.0f, 140.0f});
    auto& text = heading.AddComponent<engine::Text>();
    text.SetText(title);
    text.fontSize = 96.0f;
    return panel;
}

void InterfaceComposition::BuildEndPanels(
    engine::World& world, engine::Scenode& canvas, GameAssets& assets,
    Brevane::LevelManager::LevelManagerDebugger& levelManager) {
    winPanel = &BuildPanel(world, canvas, "WinPanel", "YOU WIN");
    engine::Button& next =
        AddButton(world, *winPanel, "NextButton", "NEXT", {0.5f, 0.5f}, {0, -40}, {420, 120});
    // The level is swapped while the screen is covered.
    next.onClick.Add(next, [this, &levelManager] {
        // fader is still null while this panel is built, because BuildFader runs later. Capturing
        // this rather than the pointer's value means it is read at the press.
        fader->FadeCompleteWithEventBetween([&levelManager] { levelManager.NextLevelRaise(); });
    });
    losePanel = &BuildPanel(world, canvas, "LosePanel", "TRY AGAIN");
    engine::Button& retry =
        AddButton(world, *losePanel, "RetryButton", "RETRY", {0.5f, 0.5f}, {0, -40}, {420, 120});
    // Retry raises the same reload channel as the pause menu's restart, but behind the fade.
    retry.onClick.Add(retry, [this, &assets] {
        fader->FadeCompleteWithEventBetween([&assets] { assets.reload.Raise(); });
    });
    // Both start hidden and are shown only through the two activation channels connected in Wire.
    winPanel->SetActive(false);
    losePanel->SetActive(false);

    // Sits on the canvas rather than on a panel, so it is not switched off together with the
    // panels it announces.
    endPanels = &canvas.AddComponent<Brevane::Managers::EndPanelBehaviour>();
    endPanels->delayToShowWinPanel = engine::ValueRef<float>(kWinPanelDelay);
    endPanels->delayToShowLosePanel = engine::ValueRef<float>(kLosePanelDelay);
    endPanels->OnActivateWinScreen =
        &assets.registry.Get<engine::EventChannel<>>("OnActivateWinScreen");
    endPanels->OnActivateLoseScreen =
        &assets.registry.Get<engine::EventChannel<>>("OnActivateLoseScreen");
}

// Last on the canvas, so the cover is drawn over everything else.
void InterfaceComposition::BuildFader(engine::World& world, engine::Scenode& canvas) {
    engine::Scenode& cover = world.CreateNode("FadeOverlay", &canvas);
    auto& rect = cover.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& image = cover.AddComponent<engine::Image>();
    // Fully transparent at first, so the cover hides nothing until a fade begins.
    image.color = {0.0f, 0.0f, 0.0f, 0.0f};
    fader = &cover.AddComponent<FadeManager>();
    fader->fadeImage = &image;
    fader->fadeDuration = engine::ValueRef<float>(kFadeSeconds);
}

// Puts the button, the menu logic and the pausing behaviour on one node. A click goes to the menu,
// and changes of the shared isOpen variable drive the pausing behaviour, so the freeze follows the
// variable rather than the click.
void InterfaceComposition::BuildPause(engine::World& world, engine::Scenode& canvas,
                                      GameAssets& assets) {
    engine::Button& button =
        AddButton(world, canvas, "PauseButton", "II", {1.0f, 1.0f}, {-30.0f, -30.0f}, {100, 100});
    engine::Scenode& node = button.node();
    pauseMenu = &node.AddComponent<PauseMangerBehaviour>();
    pauseMenu->onOpenPanel = &assets.registry.Get<engine::EventChannel<>>("onOpenPausePanel");
    pauseMenu->onClosePanel = &assets.registry.Get<engine::EventChannel<>>("onClosePausePanel");
    pauseMenu->isOpen = &assets.registry.Get<engine::SharedVar<bool>>("isPauseOpen");
    pauseMenu->AudioStatus = &assets.audioStatus;
    pauseMenu->VibrationStatus = &assets.vibrationStatus;
    pauseMenu->isToHideOnEndScreen =
        &assets.registry.Get<engine::SharedConst<bool>>("isToHidePauseOnEndScreen", true);
    // AddButton has already put an image on this node, so the lookup finds the button's own face.
    pauseMenu->imageButtonPause = node.GetComponent<engine::Image>();
    auto& pause = node.AddComponent<PauseBehaviour>();
    button.onClick.Add(*pauseMenu, [this] { pauseMenu->ClickedPauseButton(); });
    pauseMenu->isOpen->Register(pause, [&pause](bool open) { pause.SetPauseState(open); });
}

void InterfaceComposition::BuildPausePanel(engine::World& world, engine::Scenode& canvas,
                                           GameAssets& assets) {
    pausePanel = &world.CreateNode("PausePanel", &canvas);
    auto& shade = pausePanel->AddComponent<engine::RectTransform>();
    shade.anchorMin = {0.0f, 0.0f};
    shade.anchorMax = {1.0f, 1.0f};
    shade.sizeDelta = {0.0f, 0.0f};
    pausePanel->AddComponent<engine::Image>().color = kPanelShade;

    engine::Button& resume =
        AddButton(world, *pausePanel, "Resume", "RESUME", {0.5f, 0.5f}, {0, 180}, {420, 110});
    // Resume goes through the same handler as the pause button, so there is one path for opening
    // and closing.
    resume.onClick.Add(resume, [this] { pauseMenu->ClickedPauseButton(); });
    engine::Button& reload =
        AddButton(world, *pausePanel, "Reload", "RESTART", {0.5f, 0.5f}, {0, 40}, {420, 110});
    auto& reloader = reload.node().AddComponent<UIPauseMenuReload>();
    reloader.reload = &assets.reload;
    // Restarting also closes the menu, so the level that comes back is not frozen.
    reload.onClick.Add(reload, [this, &reloader] {
        reloader.Reload();
        pauseMenu->ClickedPauseButton();
    });
    struct Switch {
        const char* name;
        const char* label;
        // The rows are 140 apart (180, 40, -100, -240) and 110 high, which leaves a gap of 30
        // between buttons.
        float y;
        engine::SharedVar<bool>* variable;
    };
    // The entries are temporaries that end with the loop, so the callbacks below capture the
    // toggle component and not the entry.
    for (const Switch& entry :
         {Switch{"AudioToggle", "SOUND", -100.0f, &assets.audioStatus},
          Switch{"VibrationToggle", "VIBRATION", -240.0f, &assets.vibrationStatus}}) {
        engine::Button& button = AddButton(world, *pausePanel, entry.name, entry.label,
                                           {0.5f, 0.5f}, {0, entry.y}, {420, 110});
        auto& toggle = button.node().AddComponent<ToggleButtonBehaviour>();
        toggle.onSprite = Swatch(40, 150, 70);
        toggle.offSprite = Swatch(90, 90, 90);
        toggle.toggleVariable = entry.variable;
        button.onClick.Add(toggle, [&toggle] { toggle.Toggle(); });
        // The face is redrawn when the variable changes, not when the button is clicked, so it
        // also follows changes made elsewhere.
        entry.variable->Register(toggle, [&toggle](bool) { toggle.UpdateSprite(); });
    }
    pausePanel->SetActive(false);
}

// Connects the finished parts to events. It must run after all Build methods, since it
// dereferences the pointers and channels they set.
void InterfaceComposition::Wire(GameAssets& assets) {
    pauseMenu->onOpenPanel->Register(*pausePanel, [this] { pausePanel->SetActive(true); });
    pauseMenu->onClosePanel->Register(*pausePanel, [this] {
        pausePanel->SetActive(false);
        // Saves once more on closing, besides the saves made at each toggle below.
        pauseMenu->Save();
    });
    assets.audioStatus.Register(*pauseMenu, [this](bool) { pauseMenu->Save(); });
    assets.vibrationStatus.Register(*pauseMenu, [this](bool) { pauseMenu->Save(); });
    // Showing an end panel takes two steps: the level event goes to endPanels, which holds the
    // delay, and the activation channel then switches the panel on.
    assets.onLevelWin.Register(*endPanels, [this] { endPanels->ShowWinPanel(); });
    assets.onLevelFail.Register(*endPanels, [this] { endPanels->ShowLosePanel(); });
    endPanels->OnActivateWinScreen->Register(*winPanel, [this] { winPanel->SetActive(true); });
    endPanels->OnActivateLoseScreen->Register(*losePanel, [this] { losePanel->SetActive(true); });
    // One listener hides both panels, so it does not matter which of them was up when the level
    // loaded.
    assets.onLevelLoaded.Register(*winPanel, [this] {
        winPanel->SetActive(false);
        losePanel->SetActive(false);
    });
    assets.onLevelWin.Register(*pauseMenu, [this] { pauseMenu->HideOnEndScreen(); });
    assets.onLevelFail.Register(*pauseMenu, [this] { pauseMenu->HideOnEndScreen(); });
    assets.showTutorial.Register(*tutorial, [this] { tutorial->Show(); });
    assets.hideTutorial.Register(*tutorial, [this] { tutorial->Hide(); });
    // The label returns with each load and goes away at either ending.
    assets.onLevelLoaded.Register(*levelLabel, [this] { levelLabel->ShowLabel(); });
    assets.onLevelWin.Register(*levelLabel, [this] { levelLabel->HideLabel(); });
    assets.onLevelFail.Register(*levelLabel, [this] { levelLabel->HideLabel(); });
}
