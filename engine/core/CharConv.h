#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Numbers to and from text without locales. The browser build's older libc++ has
// std::from_chars and std::to_chars for integers only; there floats go through the C library
// (whose locale is always "C" there) with the same rules as the standard functions.

namespace detail {
bool ParseFloatFallback(std::string_view text, float& value);
bool ParseFloatFallback(std::string_view text, double& value);
char* WriteShortestFallback(char* first, char* last, float value);
}  // namespace detail

// True when the whole text is one number that fits T: no spaces, no '+', nothing after it.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        return detail::ParseFloatFallback(text, value);
    } else
#endif
    {
        const char* end = text.data() + text.size();
        auto [stop, fault] = std::from_chars(text.data(), end, value);
        return fault == std::errc{} && stop == end;
    }
}

// Writes the shortest text that reads back as exactly `value`; returns its end, or `first`
// when it does not fit.
inline char* WriteShortest(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(first, last, value);
    return written.ec == std::errc{} ? written.ptr : first;
#else
    return detail::WriteShortestFallback(first, last, value);
#endif
}

}  // namespace engine
