/*
 * Animates the alpha of fadeImage between 0 (screen visible) and 1 (covered). The short overloads
 * fill in the configured duration or wrap an event as a callback, then forward until StartFade
 * runs the single tween. The complete fades go through CompleteFade instead, which starts the
 * uncovering tween from the completion of the covering one. fadeImage has to be set before any
 * fade starts.
 */
#include "game/UI/FadeManager.h"

#include <utility>

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace {
// The callback holds the event by reference, so the channel has to outlive the fade that will
// raise it.
FadeManager::Callback RaiseOf(FadeManager::Event& event) {
    return [&event] { event.Raise(); };
}
}  // namespace

void FadeManager::OnCreate() {
    Instance = this;
}

void FadeManager::OnStart() {
    // Covers the screen at once, without a tween, so that a later FadeIn has something to uncover.
    if (startFaded) {
        SetOpacity(FadeOutValue);
    }
}

void FadeManager::SetOpacity(float value) {
    fadeImage->color.a = value;
}

void FadeManager::StartFade(float targetValue, float time, Callback callback) {
    engine::Image* image = fadeImage;
    // The tween starts from the current alpha rather than the opposite end: a cover begun at 0.4
    // only has 0.6 left to go, yet still takes the full time.
    engine::Tween& tween =
        engine::TweenSystem::In(world())
            .FloatTo(image->color.a, targetValue, time, [image](float a) { image->color.a = a; })
            .SetEase(fadeEaseType)
            // Tied to the image's node so that a destroyed overlay is never written.
            .SetTarget(image->node());
    if (callback) {
        tween.OnComplete(std::move(callback));
    }
}

void FadeManager::CompleteFade(const std::function<float()>& duration, Callback atCover,
                               Callback atEnd) {
    // The fader may be gone by the time the screen is covered; then nothing follows.
    engine::Ref<FadeManager> self(this);
    // The lambda owns copies of everything the second half needs, because CompleteFade has
    // returned long before the cover ends.
    StartFade(FadeOutValue, duration(),
              [self, duration, atCover = std::move(atCover), atEnd = std::move(atEnd)] {
                  // Runs before the second tween is started, so whatever it does directly happens
                  // behind a full cover.
                  if (atCover) {
                      atCover();
                  }
                  // Tested after atCover, which may itself destroy the fader. The test also guards
                  // duration(), whose lambda can hold a plain pointer to this fader.
                  if (self) {
                      self->StartFade(FadeInValue, duration(), atEnd);
                  }
              });
}

void FadeManager::FadeOut() {
    FadeOut(ConfiguredDuration(), Callback{});
}
void FadeManager::FadeOut(float time) {
    FadeOut(time, Callback{});
}
void FadeManager::FadeOut(Event& eventFadeOver) {
    FadeOut(ConfiguredDuration(), RaiseOf(eventFadeOver));
}
void FadeManager::FadeOut(Callback callback) {
    FadeOut(ConfiguredDuration(), std::move(callback));
}
void FadeManager::FadeOut(float time, Callback callback) {
    StartFade(FadeOutValue, time, std::move(callback));
}

void FadeManager::FadeIn() {
    FadeIn(ConfiguredDuration(), Callback{});
}
void FadeManager::FadeIn(float time) {
    FadeIn(time, Callback{});
}
void FadeManager::FadeIn(Event& eventFadeOver) {
    FadeIn(ConfiguredDuration(), RaiseOf(eventFadeOver));
}
void FadeManager::FadeIn(Callback callback) {
    FadeIn(ConfiguredDuration(), std::move(callback));
}
void FadeManager::FadeIn(float time, Callback callback) {
    StartFade(FadeInValue, time, std::move(callback));
}
void FadeManager::FadeIn(float time, Event& eventFadeOver, Callback callback) {
    // The event is raised before the callback runs, so the callback sees whatever the listeners
    // changed.
    FadeIn(time, [&eventFadeOver, callback = std::move(callback)] {
        eventFadeOver.Raise();
        if (callback) {
            callback();
        }
    });
}

void FadeManager::FadeComplete() {
    CompleteFade([this] { return ConfiguredDuration(); }, Callback{}, Callback{});
}
void FadeManager::FadeComplete(float time) {
    // Each half takes the whole time: 0.5 covers in 0.5 and uncovers in 0.5, so 1.0 in total.
    CompleteFade([time] { return time; }, Callback{}, Callback{});
}

void FadeManager::FadeCompleteWithEventBetween(Event& eventWhileTransition) {
    FadeCompleteWithEventBetween(RaiseOf(eventWhileTransition));
}
void FadeManager::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    CompleteFade([this] { return ConfiguredDuration(); }, std::move(callbackWhileTransition),
                 Callback{});
}
void FadeManager::FadeCompleteWithEventBetween(float time, Event& eventWhileTransition) {
    FadeCompleteWithEventBetween(time, RaiseOf(eventWhileTransition));
}
void FadeManager::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    CompleteFade([time] { return time; }, std::move(callbackWhileTransition), Callback{});
}

void FadeManager::FadeCompleteWithEventAfter(Event& eventAfterTransition) {
    FadeCompleteWithEventAfter(RaiseOf(eventAfterTransition));
}
void FadeManager::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    // Passed as atEnd, so it runs once the screen is visible again.
    CompleteFade([this] { return ConfiguredDuration(); }, Callback{},
                 std::move(callbackAfterTransition));
}
void FadeManager::FadeCompleteWithEventAfter(float time, Event& eventAfterTransition) {
    FadeCompleteWithEventAfter(time, RaiseOf(eventAfterTransition));
}
void FadeManager::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    CompleteFade([time] { return time; }, Callback{}, std::move(callbackAfterTransition));
}
