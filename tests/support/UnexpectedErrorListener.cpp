#include "support/UnexpectedErrorListener.h"

#include "engine/core/Log.h"
#include "support/ExpectedError.h"

void UnexpectedErrorListener::OnTestProgramStart(const testing::UnitTest&) {
    engine::Log::SetErrorWatcher(&UnexpectedErrorListener::OnError);
}

void UnexpectedErrorListener::OnTestProgramEnd(const testing::UnitTest&) {
    engine::Log::SetErrorWatcher(nullptr);
}

void UnexpectedErrorListener::OnError(std::string_view text) {
    if (ExpectedError::Claim(text)) {
        return;
    }
    // Lines logged outside any test (static set-up, environments) still print; there is no
    // test to charge them to.
    if (testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << "unexpected error line: " << text;
    }
}
