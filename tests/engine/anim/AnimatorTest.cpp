/*
 * Exercises an animator's parameter store on a world holding a single node. A trigger leaves two
 * traces: a pending flag, which consuming or resetting clears, and an entry in a bounded journal,
 * which stays until it is pushed out or the journal is cleared. Bools, floats and integers are
 * looked up by name and kind together, so a read through another kind gives zero or false. The
 * fixture is rebuilt for each test, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    engine::World world;
    // Bound to a component that lives in world, so world has to stay declared above it: members
    // initialise in declaration order.
    engine::Animator& animator = world.CreateNode("piece").AddComponent<engine::Animator>();
};

TEST_F(AnimatorTest, TriggerStaysPendingUntilConsumedOrResetButStaysInTheJournal) {
    animator.SetTrigger("lose");
    EXPECT_TRUE(animator.IsTriggerPending("lose"));
    EXPECT_FALSE(animator.IsTriggerPending("fight"));
    EXPECT_TRUE(animator.ConsumeTrigger("lose"));
    EXPECT_FALSE(animator.ConsumeTrigger("lose"));
    EXPECT_TRUE(animator.WasTriggerSet("lose"));

    animator.SetTrigger("fight");
    animator.ResetTrigger("fight");
    EXPECT_FALSE(animator.IsTriggerPending("fight"));
    EXPECT_EQ(animator.triggerJournal(), (std::vector<std::string>{"lose", "fight"}));
    EXPECT_EQ(animator.LastTrigger(), "fight");

    animator.ClearJournal();
    EXPECT_FALSE(animator.WasTriggerSet("lose"));
    EXPECT_EQ(animator.LastTrigger(), "");
}

TEST_F(AnimatorTest, ValuesReadBackByKindAndUnwrittenOnesReadZero) {
    animator.SetBool("isSlide", true);
    animator.SetFloat("Offset", 0.25f);
    animator.SetInteger("variant", 3);
    EXPECT_TRUE(animator.GetBool("isSlide"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), 0.25f);
    EXPECT_EQ(animator.GetInteger("variant"), 3);

    EXPECT_FALSE(animator.HasParameter("speed"));
    EXPECT_EQ(animator.GetFloat("speed"), 0.0f);
    // Reading through another kind never reinterprets a stored value.
    EXPECT_EQ(animator.GetInteger("Offset"), 0);
    // "variant" holds 3, which a plain conversion would turn into true.
    EXPECT_FALSE(animator.GetBool("variant"));
    EXPECT_FALSE(animator.IsTriggerPending("isSlide"));
}

TEST_F(AnimatorTest, RewritingAParameterAsAnotherKindDropsTheOldValue) {
    animator.SetInteger("Offset", 7);
    animator.SetFloat("Offset", 0.5f);
    EXPECT_EQ(animator.GetInteger("Offset"), 0);
    animator.SetInteger("Offset", 2);
    EXPECT_EQ(animator.GetFloat("Offset"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Offset"), 2);
}

TEST_F(AnimatorTest, JournalKeepsOnlyTheNewestEntries) {
    // Three more triggers than fit, so exactly t0, t1 and t2 fall out and t3 becomes the oldest
    // entry.
    for (std::size_t i = 0; i < engine::Animator::kJournalCapacity + 3; ++i) {
        animator.SetTrigger("t" + std::to_string(i));
    }
    const auto& journal = animator.triggerJournal();
    ASSERT_EQ(journal.size(), engine::Animator::kJournalCapacity);
    EXPECT_EQ(journal.front(), "t3");
    EXPECT_EQ(journal.back(), "t" + std::to_string(engine::Animator::kJournalCapacity + 2));
    EXPECT_FALSE(animator.WasTriggerSet("t0"));
}

}  // namespace
