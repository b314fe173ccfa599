/*
 * Plays short straight levels that the unsteered piece must lose, and checks the exact sentence on
 * the lose panel. Each case writes its level to a folder, starts a session there, taps once and
 * runs until the panel appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SessionRig.h"

namespace {

// A straight 40-unit road down the centre line, which a run that is started and never steered
// follows through whatever stands on it.
std::string StraightLevel(const std::string& pieces, int bossLevel) {
    // The pieces go in just before the boss, so the text must be empty or end with a comma, or the
    // JSON breaks.
    return "{\"name\": \"Straight\", \"track\": {\"points\": "
           "[[0,0,0],[0,0,13],[0,0,27],[0,0,40]]}, " +
           pieces + "\"boss\": {\"level\": " + std::to_string(bossLevel) + "}}";
}

TEST(LoseReasonScenario, TheLosePanelNamesTheNumbersThatDecidedTheLoss) {
    struct Case {
        const char* note;
        std::string level;
        const char* reason;
    };
    const Case cases[] = {
        // note                           level                                          reason
        {"one friend brings 2 to a boss of 2",
         StraightLevel("\"friends\": [{\"distance\": 12, \"x\": 0, \"level\": 1}], ", 2),
         "2 vs 2: a tie goes to the boss"},
        {"the piece alone brings 1 to a boss of 3", StraightLevel("", 3),
         "1 vs 3: the boss is stronger"},
        {"a level 3 enemy stands in the way of the level 1 piece",
         StraightLevel("\"enemies\": [{\"distance\": 15, \"x\": 0, \"level\": 3}], ", 1),
         "Level 3 enemy beat your level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        LevelFolder levels({c.level});
        SessionRig rig(levels.path());
        ASSERT_TRUE(rig.started) << (rig.problems.empty() ? "" : rig.problems.front());
        rig.Frames(3);
        rig.TapField();
        engine::Scenode& panel = *rig.session.interface().losePanel;
        // Waits at most 1800 frames; a level that is won or never ends fails here.
        ASSERT_GT(rig.FramesUntil([&] { return panel.activeInHierarchy(); }, 60 * 30), 0)
            << "the level is lost";
        const engine::Scenode* line = panel.Find("Reason");
        // Checked before the text is read, as a missing line would otherwise crash the test.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetComponent<engine::Text>()->text, c.reason);
    }
}

}  // namespace
