/*
 * Checks a panel's channel and delay, then starts a routine that waits and raises the channel.
 */
#include "game/Managers/EndPanelBehaviour.h"

#include "engine/core/Log.h"

namespace Brevane::Managers {

namespace {
// A constant needs no variable; otherwise the variable pointer must be set before Value() is read.
bool IsAssigned(const std::optional<engine::ValueRef<float>>& delay) {
    return delay && (delay->useConstant || delay->variable != nullptr);
}
}  // namespace

void EndPanelBehaviour::ShowWinPanel() {
    ShowAfterDelay(OnActivateWinScreen, delayToShowWinPanel);
}

void EndPanelBehaviour::ShowLosePanel() {
    ShowAfterDelay(OnActivateLoseScreen, delayToShowLosePanel);
}

void EndPanelBehaviour::ShowAfterDelay(engine::EventChannel<>* screen,
                                       const std::optional<engine::ValueRef<float>>& delay) {
    if (screen == nullptr || !IsAssigned(delay)) {
        engine::Log::Error("Missing references: EndPanelBehaviour");
        return;
    }
    // The delay is read here once, so changing its variable later does not move a pending panel.
    StartRoutine(RaiseAfter(*screen, delay->Value()));
}

// The channel is held by reference across the wait and must outlive it.
engine::Routine EndPanelBehaviour::RaiseAfter(engine::EventChannel<>& screen, float delay) {
    co_await engine::WaitSeconds{delay};
    screen.Raise();
}

}  // namespace Brevane::Managers
