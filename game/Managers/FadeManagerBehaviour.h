#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedConst.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Image.h"

namespace Brevane::Managers {

// A screen transition drawn by a material: "_Progress" follows `transition`, 1 covering the
// screen and 0 clearing it. A fade-in covers and then raises `fadeCompleted` (the moment to
// swap the level); a fade-out uncovers and hides the overlay. The behaviour is enabled only
// while a fade runs. The overlay image draws with `fadeMaterial` itself, shared, not a copy.
class FadeManagerBehaviour : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> fadeMaterial;
    engine::AnimationCurve transition;
    engine::SharedConst<float>* timeScale = nullptr;
    engine::EventChannel<>* fadeCompleted = nullptr;
    engine::SharedVar<bool>* startFaded = nullptr;
    engine::Image* image = nullptr;
    // Raised when a fade-out has taken the overlay away, if set: the screen is clear again.
    engine::EventChannel<>* uncovered = nullptr;
    bool fadeIn = false;
    float time = 0.0f;

    void StartFade(bool fadeIn);
    void StartFadeIn(engine::EventChannel<>& onComplete);
    void StartFadeOut(engine::EventChannel<>& onComplete);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine FadeCompletedNextFrame();
    void SetProgress(float progress);
    void EndFade();
};

}  // namespace Brevane::Managers
