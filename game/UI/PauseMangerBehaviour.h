#pragma once

#include "engine/core/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedConst.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Image.h"

// The pause button: opens and closes the pause menu, owns the audio and vibration switches'
// persistence (read once at creation, written by Save), hides itself on the end screens and
// comes back when the next level loads.
class PauseMangerBehaviour : public engine::Behaviour {
public:
    engine::EventChannel<>* onOpenPanel = nullptr;
    engine::EventChannel<>* onClosePanel = nullptr;
    engine::SharedVar<bool>* isOpen = nullptr;
    engine::SharedVar<bool>* AudioStatus = nullptr;
    engine::SharedVar<bool>* VibrationStatus = nullptr;
    engine::SharedConst<bool>* isToHideOnEndScreen = nullptr;
    engine::Sprite spritePauseUp;
    engine::Sprite spritePauseDown;
    engine::Ref<engine::Image> imageButtonPause;

    static constexpr const char* kAudioKey = "audioON";
    static constexpr const char* kVibrationKey = "vibrationON";

    void ClickedPauseButton();
    engine::Sprite GetPauseButtonSprite() const;
    void HideOnEndScreen();
    // Brings the button back for the next level's play, whatever the end screen hid.
    void ShowForLevel();
    void Save();

protected:
    void OnCreate() override;
};
