#include "engine/input/PointerIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PointerIds;

// Phones number fingers from 0 and hand a lifted finger's number to the next one that lands.
TEST(PointerIds, FingersTakeTheLowestFreeIdAndKeepItUntilTheyLift) {
    struct Step {
        enum { Down, Move, Up } what;
        long long pointer;
        int expected;  // the id Down or Move reads; Up reads nothing
    };
    const std::vector<Step> steps = {
        {Step::Down, 7000, 0},                    // any platform number becomes 0
        {Step::Down, -2, 1},                      // the mouse is one more finger
        {Step::Move, 7000, 0},                    // a held finger keeps its id
        {Step::Up, 7000, 0},                      //
        {Step::Move, 7000, PointerIds::Unknown},  // a lifted finger is unknown
        {Step::Down, 12, 0},                      // the lowest free id again
        {Step::Down, 13, 2},                      //
        {Step::Move, 99, PointerIds::Unknown},    // went down before the page saw it
    };
    PointerIds ids;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        if (step.what == Step::Up) {
            ids.Release(step.pointer);
        } else {
            EXPECT_EQ(ids.Id(step.pointer, step.what == Step::Down), step.expected);
        }
    }
    ids.ReleaseAll();
    EXPECT_EQ(ids.Id(13, false), PointerIds::Unknown);
    EXPECT_EQ(ids.Id(13, true), 0);
}

}  // namespace
