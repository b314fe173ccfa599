#pragma once

#include <functional>
#include <memory>

#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/shared/SharedConst.h"
#include "engine/ui/Button.h"
#include "game/Assets/GameAssets.h"
#include "game/LevelManager/LevelManagerDebugger.h"
#include "game/Managers/EndPanelBehaviour.h"
#include "game/Managers/FadeManagerBehaviour.h"
#include "game/UI/PauseBehaviour.h"
#include "game/UI/PauseMangerBehaviour.h"
#include "game/UI/TutorialManager.h"
#include "game/UI/TutorialType.h"
#include "game/UI/UpdateLabelBehaviour.h"

// The screen's interface: a canvas with the level label at the top, the swipe hint near the
// bottom (shown from a level's load to the first touch), the pause button with its menu, and
// the win and lose panels with the buttons that move on or play again.
class InterfaceComposition {
public:
    // The win panel's button moves on through `levelManager`.
    InterfaceComposition(engine::World& world, GameAssets& assets,
                         Brevane::LevelManager::LevelManagerDebugger& levelManager);

    TutorialManager* tutorial = nullptr;
    UpdateLabelBehaviour* levelLabel = nullptr;
    PauseMangerBehaviour* pauseMenu = nullptr;
    engine::Scenode* pausePanel = nullptr;
    Brevane::Managers::EndPanelBehaviour* endPanels = nullptr;
    engine::Scenode* winPanel = nullptr;
    engine::Scenode* losePanel = nullptr;
    // The lose panel's line under its title, for whatever says why the level was lost.
    engine::Text* loseReason = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* retryButton = nullptr;
    // Covers the screen while NEXT or RETRY swaps the level.
    Brevane::Managers::FadeManagerBehaviour* fader = nullptr;
    // Over the scene and the level label, under the hint, the panels and the fade.
    engine::Scenode* popupLayer = nullptr;

private:
    void BuildLabel(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildTutorial(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildPause(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildPausePanel(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildEndPanels(engine::World& world, engine::Scenode& canvas, GameAssets& assets,
                        Brevane::LevelManager::LevelManagerDebugger& levelManager);
    engine::Scenode& BuildPanel(engine::World& world, engine::Scenode& canvas, const char* name,
                                const char* title);
    void BuildFader(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    // Covers the screen with the cover's `shape`, calls `whileCovered` once it is covered, and
    // uncovers when the level that call asks for has loaded.
    void CoverThen(int shape, std::function<void()> whileCovered);
    void Wire(GameAssets& assets);

    std::shared_ptr<engine::Material> _fadeMaterial;
    engine::EventChannel<>* _screenCovered = nullptr;
    engine::SharedVar<bool>* _isScreenCovered = nullptr;
    std::function<void()> _whileCovered;
    bool _uncoverAtLoad = false;
};
