#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using Condition = engine::Animator::Condition;
using Part = AnimationClip::Part;

constexpr float kFrame = 0.125f;
constexpr float kFade = 0.5f;

// Holds the node at a height, or with `rise` climbs from there by `rise` per second.
std::shared_ptr<const AnimationClip> Height(const char* name, float y, float rise = 0.0f) {
    AnimationClip::Track track;
    track[Part::Position][1] = AnimationCurve::Linear(0.0f, y, 10.0f, y + 10.0f * rise);
    return std::make_shared<const AnimationClip>(name, 10.0f, AnimationClip::Wrap::Loop,
                                                 std::vector<AnimationClip::Track>{track});
}

// "Low" (default) at height 1, "High" at height 3, "Climb" rising from 0; the triggers "up",
// "down" and "climb" lead between them with a half-second fade.
class AnimatorClipsTest : public ::testing::Test {
protected:
    AnimatorClipsTest() {
        animator.SetClip("Low", Height("Low", 1.0f));
        animator.SetClip("High", Height("High", 3.0f));
        animator.SetClip("Climb", Height("Climb", 0.0f, 2.0f));
        animator.AddAnyStateTransition(Condition::Trigger("up"), "High", kFade);
        animator.AddAnyStateTransition(Condition::Trigger("down"), "Low", kFade);
        animator.AddAnyStateTransition(Condition::Trigger("climb"), "Climb", kFade);
        world.Frame(kFrame);
    }

    float Y() const { return node.transform().localPosition().y; }
    // The height on each of the frames from the one the trigger is taken on.
    std::vector<float> HeightsAfter(const char* trigger, int frames) {
        animator.SetTrigger(trigger);
        std::vector<float> heights;
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
            heights.push_back(Y());
        }
        return heights;
    }

    engine::World world;
    engine::Scenode& node = world.CreateNode("Piece");
    engine::Animator& animator = node.AddComponent<engine::Animator>();
};

void ExpectHeights(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i << " of the fade";
    }
}

TEST(AnimatorUnwatchedTest, AWorldNobodyWatchesTakesTheTransitionsButLeavesTheNodeAtRest) {
    engine::World world;
    world.setPresented(false);
    engine::Scenode& node = world.CreateNode("Piece");
    auto& animator = node.AddComponent<engine::Animator>();
    animator.SetClip("Low", Height("Low", 1.0f));
    animator.SetClip("High", Height("High", 3.0f));
    animator.AddAnyStateTransition(Condition::Trigger("up"), "High", kFade);
    world.Frame(kFrame);
    animator.SetTrigger("up");
    for (int i = 0; i < 3; ++i) {
        world.Frame(kFrame);
    }
    EXPECT_EQ(animator.currentState(), "High");
    EXPECT_FALSE(animator.IsTriggerPending("up"));
    // The state began on the frame that took the trigger.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2.0f * kFrame / 10.0f);
    EXPECT_EQ(node.transform().localPosition(), engine::Vec3::Zero());
}

TEST_F(AnimatorClipsTest, TheDefaultStateShowsItsClipFromTheFirstFrame) {
    EXPECT_EQ(animator.currentState(), "Low");
    EXPECT_FLOAT_EQ(Y(), 1.0f);
}

TEST_F(AnimatorClipsTest, ATransitionBlendsTheTwoClipsOverItsFade) {
    // From the frame the trigger is taken the weight of the new clip grows by an eighth of a
    // second per half second: 0, 1/4, 1/2, 3/4, then the new clip alone.
    ExpectHeights(HeightsAfter("up", 6), {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f});
    EXPECT_EQ(animator.currentState(), "High");
}

TEST_F(AnimatorClipsTest, TheClipFadedFromKeepsPlayingUnderTheFade) {
    HeightsAfter("climb", 5);
    // Climb was at height 1 on its fifth frame and goes on rising 0.25 a frame under the fade,
    // while High holds 3: (1 - w) * climb + w * 3.
    ExpectHeights(HeightsAfter("up", 5),
                  {1.25f, 0.75f * 1.5f + 0.25f * 3.0f, 0.5f * 1.75f + 0.5f * 3.0f,
                   0.25f * 2.0f + 0.75f * 3.0f, 3.0f});
}

TEST_F(AnimatorClipsTest, AFadeCutShortStartsTheNextOneFromThePoseShown) {
    const std::vector<float> up = HeightsAfter("up", 3);
    ASSERT_NEAR(up.back(), 2.0f, 1e-4f);
    ExpectHeights(HeightsAfter("down", 5), {2.0f, 1.75f, 1.5f, 1.25f, 1.0f});
}

TEST_F(AnimatorClipsTest, PlayingAStateShowsItsClipAtOnce) {
    animator.Play("High");
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(Y(), 3.0f);
}

}  // namespace
