/*
 * Compares the hand-written float conversions with the standard library's, then checks the number
 * parser built for whole texts. Parsing has to give the same verdict and value as the standard
 * parser. Writing is judged by reading the text back to the identical float and by its length.
 */
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::ParseNumber;
namespace detail = engine::detail;

// The browser build parses floats with the fallback; here it must agree with the standard
// parser on every case, the refusals included.
TEST(CharConv, FloatFallbackAgreesWithTheStandardParser) {
    const std::vector<std::string> texts = {
        "0",  "1.5", "-2.25", "1e3",   "3.4028235e38", "1e39",  "inf",   "-nan",
        "",   " 1",  "1 ",    "+1",    "0x10",         "1.5.2", "abc",   ".5",
        "5.", "1e",  "-",     "1e-50", "0.1",          "-0",    "7e-3x", "2e+2",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        // Both start from the same odd value, so a parser that reports success without storing
        // anything is caught.
        float standard = 42.0f, fallback = 42.0f;
        const auto [stop, fault] =
            std::from_chars(text.data(), text.data() + text.size(), standard);
        // from_chars succeeds on a valid beginning: "1.5.2" yields 1.5 and stops at the second
        // dot. Only a stop at the very end counts as taking the text.
        const bool standardTook = fault == std::errc{} && stop == text.data() + text.size();
        const bool fallbackTook = detail::ParseFloatFallback(text, fallback);
        ASSERT_EQ(fallbackTook, standardTook);
        if (standardTook) {
            // NaN never equals itself, so it needs its own comparison.
            EXPECT_TRUE(std::isnan(standard) ? std::isnan(fallback) : fallback == standard);
        }
    }
}

TEST(CharConv, ShortestFallbackReadsBackExactlyAndIsNoLongerThanTheStandardText) {
    // Covers the awkward spots of the format: a third has no exact form, 16777216 is 2^24, beyond
    // which floats skip whole numbers, and the last two are the smallest normal and the smallest
    // positive value.
    const std::vector<float> values = {0.0f,
                                       1.0f,
                                       0.1f,
                                       -2.5f,
                                       1.0f / 3.0f,
                                       1e-7f,
                                       3e38f,
                                       123456.7f,
                                       16777216.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        SCOPED_TRACE(value);
        char standard[32], fallback[32];
        const auto written = std::to_chars(standard, standard + sizeof standard, value);
        char* end = detail::WriteShortestFallback(fallback, fallback + sizeof fallback, value);
        float back = 0.0f;
        ASSERT_TRUE(ParseNumber(std::string_view(fallback, end - fallback), back));
        EXPECT_EQ(back, value);
        // The same digits; only the spelling of the exponent may differ ("1e-07").
        EXPECT_LE(end - fallback, written.ptr - standard + 2);
    }
}

TEST(CharConv, WholeTextOnlyForEveryNumberType) {
    long whole = 0;
    unsigned seed = 0;
    EXPECT_TRUE(ParseNumber("-12", whole));
    EXPECT_EQ(whole, -12);
    EXPECT_FALSE(ParseNumber("12a", whole));
    EXPECT_FALSE(ParseNumber("-1", seed));
    // An unsigned of 32 bits ends at 4294967295.
    EXPECT_FALSE(ParseNumber("99999999999", seed)) << "does not fit";
}

TEST(CharConv, TextTooShortForTheNumberGivesNothing) {
    char tiny[2];
    // "0.125" cannot fit into two characters; getting the start pointer back means that nothing
    // was written.
    EXPECT_EQ(detail::WriteShortestFallback(tiny, tiny + sizeof tiny, 0.125f), tiny);
}

}  // namespace
