#pragma once

#include <gtest/gtest.h>

#include <string_view>

// Fails the running test at the moment it logs an error line no ExpectedError declared, so a
// fault that only reports itself in the log cannot pass unseen.
class UnexpectedErrorListener : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest& unitTest) override;
    void OnTestProgramEnd(const testing::UnitTest& unitTest) override;

private:
    static void OnError(std::string_view text);
};
