/*
 * Keeps the live expectations as a stack linked through _previous, which Claim searches from the
 * newest outward. The destructor puts _previous back on top unchecked, so expectations must end in
 * the reverse order of their making, as scoped locals do.
 */
#include "support/ExpectedError.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {
// Error lines can come from worker threads, so the chain of live expectations is guarded.
std::mutex g_mutex;
ExpectedError* g_innermost = nullptr;
}  // namespace

ExpectedError::ExpectedError(std::string fragment) : _fragment(std::move(fragment)) {
    std::lock_guard lock(g_mutex);
    _previous = g_innermost;
    g_innermost = this;
}

ExpectedError::~ExpectedError() {
    int seen = 0;
    {
        std::lock_guard lock(g_mutex);
        g_innermost = _previous;
        seen = _seen;
    }
    if (seen == 0) {
        ADD_FAILURE() << "expected an error line containing \"" << _fragment
                      << "\", none was logged";
    }
}

bool ExpectedError::Claim(std::string_view text) {
    std::lock_guard lock(g_mutex);
    for (ExpectedError* expectation = g_innermost; expectation;
         expectation = expectation->_previous) {
        // The first match takes the line, so an outer expectation with the same fragment does not
        // count it.
        if (text.find(expectation->_fragment) != std::string_view::npos) {
            ++expectation->_seen;
            return true;
        }
    }
    return false;
}
