/*
 * Tests the test support itself: an error line logged without a matching ExpectedError in scope
 * must fail the running test. Since such failures are the wanted outcome here, the gtest-spi
 * macros catch them and compare their text. An ExpectedError covers lines containing its fragment
 * until its scope ends, and fails on its own if none came.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "support/ExpectedError.h"

namespace {

TEST(UnexpectedErrorTest, AnUndeclaredErrorFailsTheTestEvenWhenCaptured) {
    EXPECT_NONFATAL_FAILURE(engine::Log::Error("disk on fire"),
                            "unexpected error line: disk on fire");
    EXPECT_NONFATAL_FAILURE(
        {
            engine::Log::Capture capture;
            engine::Log::Error("hidden in a capture");
        },
        "unexpected error line: hidden in a capture");
}

TEST(UnexpectedErrorTest, AnErrorFromAWorkerThreadFailsTheTest) {
    // The plain macro only catches failures raised on the calling thread, so this one is needed
    // for the worker. The join makes sure the line is logged before the macro looks.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        std::thread([] { engine::Log::Error("worker broke"); }).join(),
        "unexpected error line: worker broke");
}

TEST(UnexpectedErrorTest, WarningsAndInfoLinesDoNotFail) {
    engine::Log::Capture capture;
    engine::Log::Warning("a warning");
    engine::Log::Info("an info line");
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(UnexpectedErrorTest, ADeclaredErrorPassesAndStillReachesTheCapture) {
    engine::Log::Capture capture;
    {
        ExpectedError expected("missing file");
        engine::Log::Error("level 3: missing file levels/3.json");
    }
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "missing file"));
}

TEST(UnexpectedErrorTest, AnExpectationOnlyCoversItsOwnFragmentAndScope) {
    // The macro demands exactly one failure, so this also proves that the declared "missing file"
    // line raised none.
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectedError expected("missing file");
            engine::Log::Error("missing file");
            engine::Log::Error("bad number");
        },
        "unexpected error line: bad number");
    // The same text is logged twice; the inner block ends the expectation in between, so only the
    // second line fails.
    EXPECT_NONFATAL_FAILURE(
        {
            {
                ExpectedError expected("missing file");
                engine::Log::Error("missing file");
            }
            engine::Log::Error("missing file");
        },
        "unexpected error line: missing file");
}

TEST(UnexpectedErrorTest, NestedExpectationsEachTakeTheirOwnLines) {
    ExpectedError outer("outer");
    ExpectedError inner("inner");
    // The outer line arrives while the inner expectation is the newest, so matching has to look
    // beyond the latest one.
    engine::Log::Error("the outer one");
    engine::Log::Error("the inner one");
}

TEST(UnexpectedErrorTest, AnExpectationThatNothingMetFails) {
    EXPECT_NONFATAL_FAILURE({ ExpectedError expected("never logged"); },
                            "expected an error line containing \"never logged\"");
}

}  // namespace
