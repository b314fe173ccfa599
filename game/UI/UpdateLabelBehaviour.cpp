/*
 * Writes the shared level number into a label, or clears it.
 */
#include "game/UI/UpdateLabelBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/Scenode.h"

void UpdateLabelBehaviour::ShowLabel() {
    if (!levelPlaying) {
        engine::Log::Error("UpdateLabelBehaviour: connect the levelPlaying shared variable on \"" +
                           node().name() + "\", the level label's object");
        // Makes the unset variable visible on screen as well as in the log.
        label->SetText("Error:nullRef");
        return;
    }
    // With the default word and a value of 7 this reads "level 7".
    label->SetText(prependLabel + " " + std::to_string(levelPlaying->Value()));
}

void UpdateLabelBehaviour::HideLabel() {
    if (isToHideAtLevelEnd->Value()) {
        label->SetText("");
    }
}
