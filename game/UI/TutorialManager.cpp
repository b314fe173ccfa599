/*
 * Pulls one picture at a time from tutorialType into the temp fields, then puts it on screen. Show
 * does this at once, and OnUpdate repeats it whenever the countdown runs out while the image's
 * node is active.
 */
#include "game/UI/TutorialManager.h"

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

void TutorialManager::Show() {
    tutorialType->Reset();
    TakeNextFrame();
    PresentFrame();
    // Activated last, so the picture from an earlier showing never appears.
    image->node().SetActive(true);
}

void TutorialManager::Hide() {
    image->node().SetActive(false);
    TextGroup().SetActive(false);
}

void TutorialManager::OnUpdate() {
    if (!image->node().activeSelf()) {
        return;
    }
    // A multiplier of 2 halves each picture's time, and 0 holds the current one.
    tempTimeFrame -= world().time().deltaTime() * speedMultiplier->Value();
    if (tempTimeFrame > 0.0f) {
        return;
    }
    // The overshoot is dropped: the next picture gets its whole time.
    TakeNextFrame();
    PresentFrame();
}

void TutorialManager::TakeNextFrame() {
    tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
}

void TutorialManager::PresentFrame() {
    image->SetSprite(tempSprite);
    tutorialTextUI->SetText(tutorialDescription);
    // Follows SetSprite because the native size is that of the new sprite.
    image->SetNativeSize();
    image->SetColor(tutorialColor);
    tutorialTextUI->SetColor(tutorialColor);
    TextGroup().SetActive(isToShowTutorialText->Value());
}

engine::Scenode& TutorialManager::TextGroup() const {
    return *tutorialTextUI->node().parent();
}
