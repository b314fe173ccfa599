#pragma once

#include <string>
#include <string_view>

// Declares that the code run while this lives logs an error line containing the fragment.
// Such lines are the test's business; any other error line fails the test, and so does an
// expectation that no line met.
class ExpectedError {
public:
    explicit ExpectedError(std::string fragment);
    ~ExpectedError();
    ExpectedError(const ExpectedError&) = delete;
    ExpectedError& operator=(const ExpectedError&) = delete;

    // True when a live expectation takes the line.
    static bool Claim(std::string_view text);

private:
    std::string _fragment;
    int _seen = 0;
    ExpectedError* _previous = nullptr;
};
