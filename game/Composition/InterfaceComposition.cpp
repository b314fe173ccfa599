/*
 * Builds the game's on-screen interface under one canvas and ties it to the shared channels. The
 * constructor first creates the nodes, each build step storing pointers to what it made, and then
 * registers the listeners, which follow those pointers. NEXT and RETRY share one path: the action
 * is stored, the cover closes, the covered channel runs the action, and the following level load
 * starts the cover opening again. Children of the canvas are drawn in the order they are created,
 * so the order of the build steps decides what lies on top.
 */
#include "game/Composition/InterfaceComposition.h"

#include <algorithm>
#include <utility>

#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Procedural/UiSprites.h"
#include "game/UI/ButtonPressedDisplacement.h"
#include "game/UI/ToggleButtonBehaviour.h"
#include "game/UI/UIPauseMenuReload.h"

namespace {
// Each hint picture stays up for half a second (durations are thirtieths of a second).
constexpr float kHintFrameThirtieths = 15.0f;
constexpr engine::Color kHintColor{1.0f, 1.0f, 1.0f, 0.9f};

// The end screens wait a moment so the last hit or the boss fight can be seen.
constexpr float kWinPanelDelay = 1.5f;
constexpr float kLosePanelDelay = 1.0f;
// Where the cover's ease curve ends: it climbs from 0 at time 0 to 1 at 0.45.
constexpr float kFadeSeconds = 0.45f;
// Full alpha, because the level is swapped behind the cover and must not show through.
constexpr engine::Color kCoverColor{0.05f, 0.07f, 0.12f, 1.0f};
// The "_Shape" values of the cover's material.
constexpr int kWipe = 0;
// CoverThen writes one of these two into the material before each cover: the iris for NEXT, the
// wipe for RETRY.
constexpr int kIris = 1;
constexpr engine::Color kPanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kButtonFace{0.15f, 0.2f, 0.3f, 0.85f};

// A flat picture of one colour; the toggles' on and off faces.
engine::Sprite Swatch(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // One colour needs no detail, so 4 x 4 pixels are enough: 16 pixels of 4 bytes, 64 bytes in
    // all.
    constexpr int kSide = 4;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < kSide * kSide; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    return engine::Sprite(kSide, kSide, std::move(rgba));
}

// Words of the interface: white letters with a dark rim, so that they read over the bright sky
// as well as over the dark panels.
constexpr engine::Color kTextRim{0.04f, 0.06f, 0.12f, 0.95f};
constexpr float kRimPerLetterSize = 0.07f;

// Adds the text without any words; the caller sets them or hands the component to a behaviour that
// does. The rim grows with the letters: size 64 gives 4.48 and size 40 gives 2.8. The floor of 2
// takes over below a size of about 28.6, where a proportional rim would get too thin to help.
engine::Text& AddWords(engine::Scenode& node, float fontSize) {
    auto& text = node.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.outlineColor = kTextRim;
    text.outlineWidth = std::max(2.0f, fontSize * kRimPerLetterSize);
    return text;
}

// Puts a node at an offset from a point of its parent, where {0, 0} is the bottom left and {1, 1}
// the top right. The level label's {0.5, 1} with y = -70 therefore hangs 70 below the middle of
// the top edge. This adds the RectTransform rather than looking for one, so call it once per node
// and not together with FillParent.
engine::RectTransform& Place(engine::Scenode& node, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}
// Stretched over the whole of its parent.
void FillParent(engine::Scenode& node) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the anchors in opposite corners the size is relative to the parent, so zero means
    // exactly as large as the parent.
    rect.sizeDelta = {0.0f, 0.0f};
}
}  // namespace

InterfaceComposition::InterfaceComposition(
    engine::World& world, GameAssets& assets,
    Brevane::LevelManager::LevelManagerDebugger& levelManager) {
    // BuildPause comes after BuildPausePanel so that the pause badge lies over the menu's shade
    // and stays in reach to close it. The price is that pauseMenu is still null while the panel is
    // built.
    world.Build([&] {
        engine::Scenode& canvas = world.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        BuildLabel(world, canvas, assets);
        popupLayer = &world.CreateNode("Popups", &canvas);
        BuildTutorial(world, canvas, assets);
        BuildEndPanels(world, canvas, assets, levelManager);
        BuildPausePanel(world, canvas, assets);
        BuildPause(world, canvas, assets);
        BuildFader(world, canvas, assets);
    });
    // Has to follow the build, since it dereferences nearly every pointer the build steps fill in.
    Wire(assets);
}

void InterfaceComposition::BuildLabel(engine::World& world, engine::Scenode& canvas,
                                      GameAssets& assets) {
    engine::Scenode& node = world.CreateNode("LevelLabel", &canvas);
    Place(node, {0.5f, 1.0f}, {0.0f, -70.0f}, {500.0f, 90.0f});
    auto& text = AddWords(node, 64.0f);
    levelLabel = &node.AddComponent<UpdateLabelBehaviour>();
    levelLabel->prependLabel = "Level";
    levelLabel->label = &text;
    // Shows the count of levels played, not the index into the level set, so the number does not
    // start over when the set wraps.
    levelLabel->levelPlaying = &assets.levelsPlayed;
    levelLabel->isToHideAtLevelEnd =
        &assets.registry.Get<engine::SharedConst<bool>>("hideLabelAtEnd", true);
}

void InterfaceComposition::BuildTutorial(engine::World& world, engine::Scenode& canvas,
                                         GameAssets& assets) {
    auto& frames = assets.registry.Get<TutorialType>("swipeHint");
    frames.sprites = UiSprites::SwipeHintFrames();
    // The sprites must be filled first, because their number decides how many durations are
    // written: one for each picture.
    frames.times.assign(frames.sprites.size(), kHintFrameThirtieths);
    frames.text = "DRAG TO STEER";

    engine::Scenode& picture = world.CreateNode("TutorialImage", &canvas);
    // Both sides are scaled by the same 1.5, which keeps the picture's proportions.
    Place(picture, {0.5f, 0.0f}, {0.0f, 150.0f},
          {static_cast<float>(UiSprites::kSwipeWidth) * 1.5f,
           static_cast<float>(UiSprites::kSwipeHeight) * 1.5f});
    auto& image = picture.AddComponent<engine::Image>();
    engine::Scenode& textGroup = world.CreateNode("TutorialText", &canvas);
    Place(textGroup, {0.5f, 0.0f}, {0.0f, 70.0f}, {600.0f, 80.0f});
    engine::Scenode& textNode = world.CreateNode("Text", &textGroup);
    Place(textNode, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 80.0f});
    auto& text = AddWords(textNode, 44.0f);

    tutorial = &canvas.AddComponent<TutorialManager>();
    tutorial->tutorialColor = kHintColor;
    tutorial->speedMultiplier = &assets.registry.Get<engine::SharedVar<float>>("tutorialSpeed");
    // The variable lives in the registry and is fetched without a starting value, so it gets one
    // here.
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
    // The face and the words are separate nodes, so the words can move while the face stays put.
    // Other build steps rely on this layout: BuildPause and the menu's switches fetch the Image
    // from the button's own node, and the switches find their Text among its children.
    engine::Scenode& node = world.CreateNode(name, &parent);
    Place(node, anchor, position, size);
    node.AddComponent<engine::Image>().color = kButtonFace;
    engine::Scenode& words = world.CreateNode("Text", &node);
    Place(words, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    AddWords(words, 40.0f).SetText(label);
    auto& button = node.AddComponent<engine::Button>();
    // The words sink while the finger is on the button.
    auto& feel = node.AddComponent<Brevane::ButtonPressedDisplacement>();
    // Only the child's rectangle is handed over, so a press shifts the words and not the area that
    // takes the touch.
    feel.textRect = words.GetComponent<engine::RectTransform>();
    button.onPointerDown.Add(feel, [&feel] { feel.Down(); });
    button.onPointerUp.Add(feel, [&feel] { feel.Up(); });
    return button;
}

// The common part of both end panels: a shade over the whole screen with a title above the middle.
// The panel comes back active, so the caller must hide it once its buttons are in place.
engine::Scenode& InterfaceComposition::BuildPanel(engine::World& world, engine::Scenode& canvas,
                                                  const char* name, const char* title) {
    engine::Scenode& panel = world.CreateNode(name, &canvas);
    FillParent(panel);
    panel.AddComponent<engine::Image>().color = kPanelShade;
    engine::Scenode& heading = world.CreateNode("Title", &panel);
    Place(heading, {0.5f, 0.5f}, {0.0f, 200.0f}, {700.0f, 140.0f});
    AddWords(heading, 96.0f).SetText(title);
    return panel;
}

void InterfaceComposition::BuildEndPanels(
    engine::World& world, engine::Scenode& canvas, GameAssets& assets,
    Brevane::LevelManager::LevelManagerDebugger& levelManager) {
    winPanel = &BuildPanel(world, canvas, "WinPanel", "YOU WIN");
    nextButton =
        &AddButton(world, *winPanel, "NextButton", "NEXT", {0.5f, 0.5f}, {0, -40}, {420, 120});
    // The level is swapped while the screen is covered. A panel moves on once: the button
    // stays dead through the fade, until the panel is shown again.
    nextButton->onClick.Add(*nextButton, [this, &levelManager] {
        nextButton->interactable = false;
        // The call runs later, when the cover has closed, so the level manager must outlive this
        // button.
        CoverThen(kIris, [&levelManager] { levelManager.NextLevelRaise(); });
    });
    losePanel = &BuildPanel(world, canvas, "LosePanel", "TRY AGAIN");
    retryButton =
        &AddButton(world, *losePanel, "RetryButton", "RETRY", {0.5f, 0.5f}, {0, -40}, {420, 120});
    // Fits between the title and the button: the title reaches down to 200 - 70 = 130, this line
    // covers 120 to 50, and the button starts at -40 + 60 = 20.
    engine::Scenode& reason = world.CreateNode("Reason", losePanel);
    Place(reason, {0.5f, 0.5f}, {0.0f, 85.0f}, {700.0f, 70.0f});
    loseReason = &AddWords(reason, 40.0f);
    retryButton->onClick.Add(*retryButton, [this, &assets] {
        retryButton->interactable = false;
        // The same channel the pause menu's RESTART raises; LevelFlowComposition passes it on to
        // the level manager.
        CoverThen(kWipe, [&assets] { assets.reload.Raise(); });
    });
    // Both stay hidden until the activation channels, registered in Wire, show them.
    winPanel->SetActive(false);
    losePanel->SetActive(false);

    // Sits on the canvas rather than on a panel, since both panels are inactive at the time it has
    // to act.
    endPanels = &canvas.AddComponent<Brevane::Managers::EndPanelBehaviour>();
    endPanels->delayToShowWinPanel = engine::ValueRef<float>(kWinPanelDelay);
    endPanels->delayToShowLosePanel = engine::ValueRef<float>(kLosePanelDelay);
    endPanels->OnActivateWinScreen =
        &assets.registry.Get<engine::EventChannel<>>("OnActivateWinScreen");
    endPanels->OnActivateLoseScreen =
        &assets.registry.Get<engine::EventChannel<>>("OnActivateLoseScreen");
}

// Last on the canvas, so the cover is drawn over everything else. The cover's shape comes from
// its material: an iris closes on the level that was won, a wipe sweeps over one to play again.
void InterfaceComposition::BuildFader(engine::World& world, engine::Scenode& canvas,
                                      GameAssets& assets) {
    engine::Scenode& root = world.CreateNode("Fader", &canvas);
    FillParent(root);
    engine::Scenode& cover = world.CreateNode("FadeOverlay", &root);
    FillParent(cover);
    cover.AddComponent<engine::Image>();
    _fadeMaterial = engine::Material::Create("UI/Transition");
    _fadeMaterial->SetColor("_Color", kCoverColor);
    fader = &root.AddComponent<Brevane::Managers::FadeManagerBehaviour>();
    // The fader and this class hold the same material, which is how a shape set in CoverThen
    // reaches the cover.
    fader->fadeMaterial = _fadeMaterial;
    fader->transition = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, kFadeSeconds, 1.0f);
    fader->timeScale = &assets.registry.Get<engine::SharedConst<float>>("fadeSpeed", 1.0f);
    fader->startFaded = &assets.registry.Get<engine::SharedVar<bool>>("startFaded");
    fader->uncovered = &assets.registry.Get<engine::EventChannel<>>("onScreenUncovered");
    _screenCovered = &assets.registry.Get<engine::EventChannel<>>("onScreenCovered");
    // GamePlayManager is given this same variable, so the level flow can tell when the cover is
    // up.
    _isScreenCovered = &assets.isScreenCovered;
}

// There is room for one pending action, and a second call before the screen is covered would
// replace the first. The end panels avoid that by turning their button off on the first press.
void InterfaceComposition::CoverThen(int shape, std::function<void()> whileCovered) {
    // Set from the first moment of closing and cleared by the uncovered listener in Wire, so it
    // spans the whole swap and not just the time of full cover.
    _isScreenCovered->SetValue(true);
    // The action and the shape must be in place before the fade starts: the covered listener takes
    // the action, and the shape has to hold from the first frame of closing.
    _whileCovered = std::move(whileCovered);
    _fadeMaterial->SetInt("_Shape", shape);
    fader->StartFadeIn(*_screenCovered);
}

void InterfaceComposition::BuildPause(engine::World& world, engine::Scenode& canvas,
                                      GameAssets& assets) {
    engine::Button& button =
        AddButton(world, canvas, "PauseButton", "", {1.0f, 1.0f}, {-30.0f, -30.0f}, {100, 100});
    engine::Scenode& node = button.node();
    pauseMenu = &node.AddComponent<PauseMangerBehaviour>();
    pauseMenu->onOpenPanel = &assets.registry.Get<engine::EventChannel<>>("onOpenPausePanel");
    pauseMenu->onClosePanel = &assets.registry.Get<engine::EventChannel<>>("onClosePausePanel");
    // This one variable links the parts: the menu, PauseBehaviour through the listener below, and
    // GamePlayManager all work from it.
    pauseMenu->isOpen = &assets.isPauseOpen;
    pauseMenu->AudioStatus = &assets.audioStatus;
    pauseMenu->VibrationStatus = &assets.vibrationStatus;
    pauseMenu->isToHideOnEndScreen =
        &assets.registry.Get<engine::SharedConst<bool>>("isToHidePauseOnEndScreen", true);
    pauseMenu->spritePauseUp = UiSprites::PauseBadge();
    pauseMenu->spritePauseDown = UiSprites::ResumeBadge();
    // This is the Image that AddButton put on the node; its dark face colour would tint the badge.
    pauseMenu->imageButtonPause = node.GetComponent<engine::Image>();
    // The badge brings its own plate.
    pauseMenu->imageButtonPause->color = engine::Color::White();
    // Comes after both badges and isOpen are assigned, so the right one shows before the first
    // press.
    pauseMenu->imageButtonPause->SetSprite(pauseMenu->GetPauseButtonSprite());
    auto& pause = node.AddComponent<PauseBehaviour>();
    button.onClick.Add(*pauseMenu, [this] { pauseMenu->ClickedPauseButton(); });
    pauseMenu->isOpen->Register(pause, [&pause](bool open) { pause.SetPauseState(open); });
}

// Runs before BuildPause, when pauseMenu is still null. The click handlers therefore capture
// `this` and read the pointer at the time of the click; copying the pointer here would keep the
// null.
void InterfaceComposition::BuildPausePanel(engine::World& world, engine::Scenode& canvas,
                                           GameAssets& assets) {
    pausePanel = &world.CreateNode("PausePanel", &canvas);
    FillParent(*pausePanel);
    pausePanel->AddComponent<engine::Image>().color = kPanelShade;

    engine::Button& resume =
        AddButton(world, *pausePanel, "Resume", "RESUME", {0.5f, 0.5f}, {0, 180}, {420, 110});
    // The same call as the pause badge. This button can only be reached while the menu is open, so
    // the call closes it.
    resume.onClick.Add(resume, [this] { pauseMenu->ClickedPauseButton(); });
    engine::Button& reload =
        AddButton(world, *pausePanel, "Reload", "RESTART", {0.5f, 0.5f}, {0, 40}, {420, 110});
    // Raises the reload channel directly, without CoverThen. No cover is up when the level loads,
    // so the load listener in Wire brings the pause button back at once.
    auto& reloader = reload.node().AddComponent<UIPauseMenuReload>();
    reloader.reload = &assets.reload;
    // Restarting also closes the menu, so the level that comes back is not frozen.
    reload.onClick.Add(reload, [this, &reloader] {
        reloader.Reload();
        pauseMenu->ClickedPauseButton();
    });
    // One row for each on/off setting in the menu; the loop below builds them all alike.
    struct Switch {
        const char* name;
        const char* label;
        float y;
        engine::SharedVar<bool>* variable;
    };
    // The rows carry on the spacing of the buttons above: 180, 40, -100, -240, which is 140 apart
    // and leaves a gap of 30 between buttons 110 high.
    for (const Switch& entry :
         {Switch{"AudioToggle", "SOUND", -100.0f, &assets.audioStatus},
          Switch{"VibrationToggle", "VIBRATION", -240.0f, &assets.vibrationStatus}}) {
        engine::Button& button = AddButton(world, *pausePanel, entry.name, entry.label,
                                           {0.5f, 0.5f}, {0, entry.y}, {420, 110});
        auto& toggle = button.node().AddComponent<ToggleButtonBehaviour>();
        toggle.onSprite = Swatch(40, 150, 70);
        toggle.offSprite = Swatch(90, 90, 90);
        toggle.pressedSprite = Swatch(25, 35, 55);
        // Given now rather than found before the first frame: the switches read from the
        // settings before the menu has ever been opened.
        toggle.image = button.node().GetComponent<engine::Image>();
        toggle.button = &button;
        toggle.stateLabel = button.node().GetComponentInChildren<engine::Text>();
        // Takes the place of the plain label, so SOUND reads "SOUND: ON" or "SOUND: OFF".
        toggle.onText = std::string(entry.label) + ": ON";
        toggle.offText = std::string(entry.label) + ": OFF";
        toggle.toggleVariable = entry.variable;
        // The handlers may capture `toggle`, which refers to a component that outlives the loop.
        // They must not capture `entry`, whose list is gone after it.
        button.onClick.Add(toggle, [&toggle] { toggle.Toggle(); });
        // The face follows the variable and not the click, so a value changed from elsewhere, such
        // as one read from the settings, shows as well.
        entry.variable->Register(toggle, [&toggle](bool) { toggle.UpdateSprite(); });
    }
    pausePanel->SetActive(false);
}

void InterfaceComposition::Wire(GameAssets& assets) {
    // Idle until a panel asks for a cover; the level swaps behind it and the next level's
    // load takes it away again.
    fader->setEnabled(false);
    _screenCovered->Register(*fader, [this] {
        // Set before the swap, because a load that finishes inside swap() raises onLevelLoaded at
        // once, and its listener must already find the flag.
        _uncoverAtLoad = true;
        // The slot is emptied before the call, so an action runs once even if the covered channel
        // is raised again, and a cover without an action is passed over.
        if (auto swap = std::exchange(_whileCovered, nullptr)) {
            swap();
        }
    });
    // The pause button comes back with a level that can be seen: pausing while the cover
    // still opens would freeze the cover over the menu.
    assets.onLevelLoaded.Register(*fader, [this] {
        // True only for a load behind the cover. RETRY, for example, sets the flag once covered;
        // the load clears it and starts the opening, and the uncovered listener then shows the
        // pause button. The first load or a RESTART finds it false and shows the button directly.
        if (std::exchange(_uncoverAtLoad, false)) {
            fader->StartFadeOut(*_screenCovered);
        } else {
            pauseMenu->ShowForLevel();
        }
    });
    fader->uncovered->Register(*fader, [this] {
        // Cleared only when the cover is fully gone, which ends the span begun in CoverThen.
        _isScreenCovered->SetValue(false);
        pauseMenu->ShowForLevel();
    });
    pauseMenu->onOpenPanel->Register(*pausePanel, [this] { pausePanel->SetActive(true); });
    pauseMenu->onClosePanel->Register(*pausePanel, [this] {
        pausePanel->SetActive(false);
        pauseMenu->Save();
    });
    // Saved at each change as well as on closing, so a switch flipped in the open menu is not lost
    // if the game ends there.
    assets.audioStatus.Register(*pauseMenu, [this](bool) { pauseMenu->Save(); });
    assets.vibrationStatus.Register(*pauseMenu, [this](bool) { pauseMenu->Save(); });
    // The result only starts the panel's delay. The panel itself appears when EndPanelBehaviour
    // raises the activation channel handled below.
    assets.onLevelWin.Register(*endPanels, [this] { endPanels->ShowWinPanel(); });
    assets.onLevelFail.Register(*endPanels, [this] { endPanels->ShowLosePanel(); });
    endPanels->OnActivateWinScreen->Register(*winPanel, [this] {
        // Undoes the switching off in the click handler; without it the button would work for one
        // level only.
        nextButton->interactable = true;
        winPanel->SetActive(true);
    });
    endPanels->OnActivateLoseScreen->Register(*losePanel, [this] {
        retryButton->interactable = true;
        losePanel->SetActive(true);
    });
    // Hides both panels whichever was shown, and also when the level moved on without a button
    // press. After NEXT or RETRY this happens behind the cover.
    assets.onLevelLoaded.Register(*winPanel, [this] {
        winPanel->SetActive(false);
        losePanel->SetActive(false);
    });
    assets.onLevelWin.Register(*pauseMenu, [this] { pauseMenu->HideOnEndScreen(); });
    assets.onLevelFail.Register(*pauseMenu, [this] { pauseMenu->HideOnEndScreen(); });
    assets.showTutorial.Register(*tutorial, [this] { tutorial->Show(); });
    assets.hideTutorial.Register(*tutorial, [this] { tutorial->Hide(); });
    // The label is up for the length of play: shown by each load and taken down by either result.
    assets.onLevelLoaded.Register(*levelLabel, [this] { levelLabel->ShowLabel(); });
    assets.onLevelWin.Register(*levelLabel, [this] { levelLabel->HideLabel(); });
    assets.onLevelFail.Register(*levelLabel, [this] { levelLabel->HideLabel(); });
}
