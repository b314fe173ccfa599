#pragma once

#include "engine/scene/World.h"
#include "engine/shared/SharedConst.h"
#include "engine/ui/Button.h"
#include "game/Content/GameAssets.h"
#include "game/UI/PauseBehaviour.h"
#include "game/UI/PauseMangerBehaviour.h"
#include "game/UI/TutorialManager.h"
#include "game/UI/TutorialType.h"
#include "game/UI/UpdateLabelBehaviour.h"

// The screen's interface: a canvas with the level label at the top, the swipe hint near the
// bottom (shown from a level's load to the first touch), and the pause button with its menu.
class InterfaceComposition {
public:
    InterfaceComposition(engine::World& world, GameAssets& assets);

    TutorialManager* tutorial = nullptr;
    UpdateLabelBehaviour* levelLabel = nullptr;
    PauseMangerBehaviour* pauseMenu = nullptr;
    engine::Scenode* pausePanel = nullptr;

private:
    void BuildLabel(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildTutorial(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildPause(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void BuildPausePanel(engine::World& world, engine::Scenode& canvas, GameAssets& assets);
    void Wire(GameAssets& assets);
};
