/*
 * Loads the two switches into shared variables at creation and turns clicks on the pause button
 * into panel events. Between creation and Save the shared variables alone carry the switches, so a
 * change is not stored until Save runs. The shared isOpen flag decides both the button's picture
 * and which event is raised.
 */
#include "game/UI/PauseMangerBehaviour.h"

#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace {
// Anything but 1 is off, so a damaged or foreign value silences rather than surprises.
bool ReadSwitch(engine::SettingsStore& settings, const char* key) {
    // The fallback of 1 makes a switch that was never stored read as on.
    return settings.GetInt(key, 1) == 1;
}
}  // namespace

void PauseMangerBehaviour::OnCreate() {
    AudioStatus->SetValue(ReadSwitch(world().settings(), kAudioKey));
    VibrationStatus->SetValue(ReadSwitch(world().settings(), kVibrationKey));
}

void PauseMangerBehaviour::ClickedPauseButton() {
    isOpen->SetValue(!isOpen->Value());
    // Comes after the flip, because the sprite choice and the branch below both read the new
    // value.
    imageButtonPause->SetSprite(GetPauseButtonSprite());
    if (isOpen->Value()) {
        onOpenPanel->Raise();
    } else {
        onClosePanel->Raise();
    }
}

engine::Sprite PauseMangerBehaviour::GetPauseButtonSprite() const {
    return isOpen->Value() ? spritePauseDown : spritePauseUp;
}

void PauseMangerBehaviour::HideOnEndScreen() {
    if (isToHideOnEndScreen->Value()) {
        imageButtonPause->node().SetActive(false);
    }
}

void PauseMangerBehaviour::ShowForLevel() {
    imageButtonPause->node().SetActive(true);
}

void PauseMangerBehaviour::Save() {
    engine::SettingsStore& settings = world().settings();
    settings.SetInt(kAudioKey, AudioStatus->Value() ? 1 : 0);
    settings.SetInt(kVibrationKey, VibrationStatus->Value() ? 1 : 0);
}
