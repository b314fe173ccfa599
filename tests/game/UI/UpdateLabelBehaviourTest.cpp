/*
 * Checks the text a level label shows after ShowLabel and HideLabel. LabelRig puts the text and
 * the behaviour on one node and wires the hide switch, but leaves the level variable unset, so
 * that each test supplies its own or goes without to reach the error text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/shared/SharedConst.h"
#include "engine/shared/SharedVar.h"
#include "game/UI/UpdateLabelBehaviour.h"
#include "support/ExpectedError.h"

namespace {

struct LabelRig {
    explicit LabelRig(bool hideAtLevelEnd) : hide("hideAtEnd", hideAtLevelEnd) {
        engine::Scenode& node = world.CreateNode("LevelLabel");
        text = &node.AddComponent<engine::Text>();
        // A text that neither method writes, so a label left untouched would show up in the
        // comparisons.
        text->SetText("before");
        behaviour = &node.AddComponent<UpdateLabelBehaviour>();
        behaviour->label = text;
        behaviour->isToHideAtLevelEnd = &hide;
    }

    engine::World world;
    engine::SharedConst<bool> hide;
    engine::Text* text = nullptr;
    UpdateLabelBehaviour* behaviour = nullptr;
};

TEST(UpdateLabelBehaviour, ShowLabelWritesTheWordABlankAndTheNumber) {
    struct Case {
        const char* word;
        int level;
        const char* shown;
    };
    // A null word keeps the behaviour's own prefix, "level". The blank is not part of the prefix:
    // "Stage" with 7 gives "Stage 7".
    const Case cases[] = {
        {nullptr, 3, "level 3"},     {nullptr, 0, "level 0"}, {nullptr, -4, "level -4"},
        {nullptr, 120, "level 120"}, {"Stage", 7, "Stage 7"},
    };
    for (const Case& c : cases) {
        LabelRig rig(true);
        engine::SharedVar<int> levelsPlayed("levelsPlayed", c.level);
        rig.behaviour->levelPlaying = &levelsPlayed;
        if (c.word) {
            rig.behaviour->prependLabel = c.word;
        }
        rig.behaviour->ShowLabel();
        EXPECT_EQ(rig.text->text, c.shown);
    }
}

TEST(UpdateLabelBehaviour, MissingLevelVariableLogsAnErrorAndShowsTheErrorText) {
    LabelRig rig(true);
    // The capture must be in place before ShowLabel runs, since the error is logged during that
    // call.
    engine::Log::Capture log;
    ExpectedError expected("levelPlaying");
    rig.behaviour->ShowLabel();
    EXPECT_EQ(rig.text->text, "Error:nullRef");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelPlaying"));
}

TEST(UpdateLabelBehaviour, HideLabelBlanksTheTextOnlyWhenSwitchedOn) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        LabelRig rig(hide);
        engine::SharedVar<int> levelsPlayed("levelsPlayed", 5);
        rig.behaviour->levelPlaying = &levelsPlayed;
        rig.behaviour->ShowLabel();
        rig.behaviour->HideLabel();
        // The label read "level 5" before HideLabel, so with the switch off it must still read
        // that.
        EXPECT_EQ(rig.text->text, hide ? "" : "level 5");
    }
}

}  // namespace
