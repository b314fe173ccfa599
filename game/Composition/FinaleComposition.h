#pragma once

#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/PlayerComposition.h"
#include "game/Composition/StageComposition.h"
#include "game/Presentation/SlowMotion.h"

// How the finale is shown: at the end of the track the end camera takes over with a blend and
// the strength that decides the fight counts up against the boss's level while the crowd
// merges ("30 vs 20"); at the boss contact time slows for a moment and the end camera pushes
// in. At every level load the chase camera is back at once (the load
// happens behind the fade) and time runs normally again.
class FinaleComposition {
public:
    // Above the chase camera's priority, so the end camera wins while it is raised.
    static constexpr int kEndCameraLive = 20;
    static constexpr int kEndCameraIdle = 0;
    static constexpr float kImpactTimeScale = 0.3f;
    static constexpr float kImpactRealSeconds = 0.5f;

    FinaleComposition(engine::World& world, GameAssets& assets, StageComposition& stage,
                      PlayerComposition& player);

    SlowMotion* slowMotion = nullptr;
    engine::Text* strength = nullptr;

private:
    void BuildCounter(engine::World& world);
    void Wire(GameAssets& assets);
    void OnReachedEnd();
    void OnBossContact();
    void OnLevelLoaded();
    void ShowCount(int shown, int bossLevel, int final);

    engine::World& _world;
    GameAssets& _assets;
    StageComposition& _stage;
    PlayerComposition& _player;
    engine::TweenId _count = 0;
    engine::TweenId _pushIn = 0;
};
