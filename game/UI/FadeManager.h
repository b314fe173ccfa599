#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/ValueRef.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

// Covers and uncovers the screen by animating the alpha of a full-screen image. A complete
// fade can call out while the screen is fully covered, which is where a level swap hides.
// Fades run on scaled time, so a paused game holds them.
class FadeManager : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    using Event = engine::EventChannel<>;

    static constexpr float FadeInValue = 0.0f;
    static constexpr float FadeOutValue = 1.0f;

    // The fader created last; reads null once it is destroyed. Each thread has its own, since
    // a world runs on one thread and sessions on others make faders of their own.
    static inline thread_local engine::Ref<FadeManager> Instance;

    engine::Image* fadeImage = nullptr;
    bool startFaded = false;
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    engine::ValueRef<float> fadeDuration;
    engine::Ease fadeEaseType = engine::Ease::Linear;

    void FadeOut();
    void FadeOut(float time);
    void FadeOut(Event& eventFadeOver);
    void FadeOut(Callback callback);
    void FadeOut(float time, Callback callback);

    void FadeIn();
    void FadeIn(float time);
    void FadeIn(Event& eventFadeOver);
    void FadeIn(Callback callback);
    void FadeIn(float time, Callback callback);
    void FadeIn(float time, Event& eventFadeOver, Callback callback);

    void FadeComplete();
    void FadeComplete(float time);
    void FadeCompleteWithEventBetween(Event& eventWhileTransition);
    void FadeCompleteWithEventBetween(Callback callbackWhileTransition);
    void FadeCompleteWithEventBetween(float time, Event& eventWhileTransition);
    void FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition);
    void FadeCompleteWithEventAfter(Event& eventAfterTransition);
    void FadeCompleteWithEventAfter(Callback callbackAfterTransition);
    void FadeCompleteWithEventAfter(float time, Event& eventAfterTransition);
    void FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetOpacity(float value);
    void StartFade(float targetValue, float time, Callback callback);
    // Covers, then uncovers. `duration` is asked again for the second half, so the
    // configured duration can change in between.
    void CompleteFade(const std::function<float()>& duration, Callback atCover, Callback atEnd);
    float ConfiguredDuration() const { return fadeDuration.Value(); }
};
