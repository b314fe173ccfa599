#include <gtest/gtest.h>

#include "game/Managers/SoundSet.h"
#include "game/UI/TutorialType.h"
#include "support/SessionRig.h"

namespace {

using Brevane::Managers::SoundSet;

// The level proof starts dozens of sessions side by side; what each would synthesise alike must
// be made once and handed to all of them, or making it again costs more than playing.
TEST(SharedMakings, SessionsSideBySideHearTheSameClipsAndShowTheSameSwipeHint) {
    SessionRig first;
    SessionRig second;
    ASSERT_TRUE(first.started);
    ASSERT_TRUE(second.started);
    for (const char* name :
         {"hitSound", "joinSound", "fallSound", "winSound", "loseSound", "evolveSound"}) {
        SCOPED_TRACE(name);
        const SoundSet& one = first.session.assets().registry.Get<SoundSet>(name);
        const SoundSet& other = second.session.assets().registry.Get<SoundSet>(name);
        ASSERT_EQ(one.soundsElements.size(), 1u);
        ASSERT_FALSE(one.soundsElements.front()->samples().empty());
        EXPECT_EQ(one.soundsElements, other.soundsElements);
    }
    const auto& hint = first.session.assets().registry.Get<TutorialType>("swipeHint");
    const auto& otherHint = second.session.assets().registry.Get<TutorialType>("swipeHint");
    ASSERT_FALSE(hint.sprites.empty());
    // Sprites compare by the pixels they share, not by the pixels' values.
    EXPECT_EQ(hint.sprites, otherHint.sprites);
}

}  // namespace
