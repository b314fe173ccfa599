/*
 * Checks the values a keyed curve gives: cubic interpolation with tangents between keys, and the
 * nearest end value outside them. Keys may be added out of order. Evaluating with a cursor that is
 * passed from one lookup to the next must agree with evaluating without one.
 */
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
    // The ramp climbs 2 per second, so time 1.5 gives 2 + 0.5 * 2 = 3. The eased curve follows
    // 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625. A curve without keys gives 0.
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
    // The keys around 1.5 have the values 3 and 1, so the middle is (3 + 1) / 2 = 2.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.0f) << "flat tangents meet half way";
}

TEST(AnimationCurve, EvaluatingFromACursorGivesTheSameValuesInAnyOrder) {
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 4.0f},
                                {0.3f, 1.0f, -1.0f, 2.0f},
                                {0.5f, -0.5f, 0.0f, 0.0f},
                                {0.9f, 2.0f, 3.0f, -3.0f},
                                {1.2f, 0.0f, 0.0f, 0.0f}});
    struct Run {
        const char* note;
        std::vector<float> times;
    };
    const std::vector<Run> runs = {
        {"forward in frame steps", {0.0f, 0.016f, 0.032f, 0.29f, 0.31f, 0.5f, 0.51f, 1.19f}},
        {"backward", {1.1f, 0.8f, 0.45f, 0.2f, 0.0f}},
        {"jumps over segments", {0.05f, 1.0f, 0.1f, 0.95f, 0.31f}},
        {"on the keys and outside", {-1.0f, 0.3f, 0.5f, 0.9f, 1.2f, 5.0f, 0.3f}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.note);
        // Starts at 0 for each run and is not reset between its lookups, so the backward and
        // jumping times are evaluated with a cursor already used elsewhere on the curve.
        std::size_t cursor = 0;
        for (float time : run.times) {
            EXPECT_FLOAT_EQ(curve.Evaluate(time, cursor), curve.Evaluate(time)) << "at " << time;
        }
    }
}

}  // namespace
