#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Image.h"
#include "game/UI/TutorialType.h"

// Shows the tutorial hint after a level has loaded and cycles its pictures until the first
// touch hides it. The hint counts as shown while the image's own node is active, so this
// behaviour belongs on a node that stays active (not on the image's).
class TutorialManager : public engine::Behaviour {
public:
    engine::Color tutorialColor;
    engine::SharedVar<float>* speedMultiplier = nullptr;
    engine::SharedVar<bool>* isToShowTutorialText = nullptr;
    TutorialType* tutorialType = nullptr;
    engine::Ref<engine::Image> image;
    // Its parent node is shown and hidden with the hint.
    engine::Ref<engine::Text> tutorialTextUI;

    // Handler for showTutorial: starts over at the first picture.
    void Show();
    // Handler for hideTutorial.
    void Hide();

protected:
    void OnUpdate() override;

private:
    void TakeNextFrame();
    void PresentFrame();
    engine::Scenode& TextGroup() const;

    std::string tutorialDescription;
    float tempTimeFrame = 0.0f;
    engine::Sprite tempSprite;
};
