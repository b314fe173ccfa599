#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, EvaluatesThroughItsKeysAndHoldsTheEnds) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    const AnimationCurve ramp = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    const AnimationCurve eased = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const std::vector<Case> cases = {
        {"ramp middle", ramp, 2.0f, 4.0f},
        {"ramp quarter", ramp, 1.5f, 3.0f},
        {"before the first key", ramp, -5.0f, 2.0f},
        {"after the last key", ramp, 9.0f, 6.0f},
        {"eased middle", eased, 0.5f, 0.5f},
        {"eased starts slow", eased, 0.25f, 0.15625f},
        {"no keys", AnimationCurve(), 0.3f, 0.0f},
        {"one key", AnimationCurve({{0.0f, 0.7f, 0.0f, 0.0f}}), 4.0f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time), c.value);
    }
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSortedByTime) {
    AnimationCurve curve;
    curve.AddKey({2.0f, 1.0f, 0.0f, 0.0f});
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 3.0f, 0.0f, 0.0f});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys().back().time, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.0f) << "flat tangents meet half way";
}

}  // namespace
