/*
 * Runs every test, with a listener added that fails undeclared error lines.
 */
#include <gtest/gtest.h>

#include "support/UnexpectedErrorListener.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorListener);
    return RUN_ALL_TESTS();
}
