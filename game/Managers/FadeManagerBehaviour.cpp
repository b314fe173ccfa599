/*
 * Runs one fade at a time as a clock over the transition curve, writing the result into the shared
 * material. Starting a fade resets the clock and enables the behaviour; each update advances it
 * until the end, where the behaviour switches itself off. The direction flag decides both how the
 * curve is read and what is announced.
 */
#include "game/Managers/FadeManagerBehaviour.h"

#include <algorithm>

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace Brevane::Managers {

namespace {
constexpr const char* kProgress = "_Progress";
}

void FadeManagerBehaviour::OnCreate() {
    image = node().GetComponentInChildren<engine::Image>();
    image->material = fadeMaterial;
    if (!startFaded->Value()) {
        image->node().SetActive(false);
        return;
    }
    SetProgress(1.0f);
    image->node().SetActive(true);
}

void FadeManagerBehaviour::StartFade(bool fadeIn) {
    // The screen is already covered from the start: only the announcement is owed.
    if (startFaded->Value() && fadeIn) {
        // Cleared so that this shortcut is taken once; the next fade-in runs the curve.
        startFaded->SetValue(false);
        StartRoutine(FadeCompletedNextFrame());
        return;
    }
    this->fadeIn = fadeIn;
    setEnabled(true);
    image->node().SetActive(true);
    time = 0.0f;
}

// The channel is kept as a pointer and must live until the fade has raised it.
void FadeManagerBehaviour::StartFadeIn(engine::EventChannel<>& onComplete) {
    fadeCompleted = &onComplete;
    StartFade(true);
}

void FadeManagerBehaviour::StartFadeOut(engine::EventChannel<>& onComplete) {
    fadeCompleted = &onComplete;
    StartFade(false);
}

void FadeManagerBehaviour::OnUpdate() {
    const float last = transition.keys().back().time;
    // Clamping to the last key's time makes the equality test below reliable at the end.
    time = std::min(time + world().time().deltaTime() * timeScale->Value(), last);
    const float value = transition.Evaluate(time);
    // A fade-out mirrors the curve: a value of 0.25 is written as 0.75.
    SetProgress(fadeIn ? value : 1.0f - value);
    if (time == 0.0f || time == last) {
        EndFade();
    }
}

void FadeManagerBehaviour::EndFade() {
    setEnabled(false);
    if (fadeIn) {
        fadeCompleted->Raise();
    } else {
        image->node().SetActive(false);
        if (uncovered) {
            uncovered->Raise();
        }
    }
}

void FadeManagerBehaviour::OnDestroy() {
    // The material is shared: leave it clear for whoever draws with it next.
    fadeMaterial->SetFloat(kProgress, 0.0f);
}

engine::Routine FadeManagerBehaviour::FadeCompletedNextFrame() {
    co_await engine::WaitSeconds{0.0f};
    fadeCompleted->Raise();
}

void FadeManagerBehaviour::SetProgress(float progress) {
    fadeMaterial->SetFloat(kProgress, progress);
}

}  // namespace Brevane::Managers
