#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/ValueRef.h"

namespace Brevane::Managers {

// Turns a won or lost level into a request to show the win or lose screen a moment later, so
// that the end of the action is seen first. The screens listen to the two channels.
class EndPanelBehaviour : public engine::Behaviour {
public:
    std::optional<engine::ValueRef<float>> delayToShowWinPanel;
    std::optional<engine::ValueRef<float>> delayToShowLosePanel;
    engine::EventChannel<>* OnActivateWinScreen = nullptr;
    engine::EventChannel<>* OnActivateLoseScreen = nullptr;

    void ShowWinPanel();
    void ShowLosePanel();

private:
    void ShowAfterDelay(engine::EventChannel<>* screen,
                        const std::optional<engine::ValueRef<float>>& delay);
    static engine::Routine RaiseAfter(engine::EventChannel<>& screen, float delay);
};

}  // namespace Brevane::Managers
