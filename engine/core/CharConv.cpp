#include "engine/core/CharConv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::detail {

namespace {

// What std::from_chars refuses that the C library would take: leading spaces, a '+', hex.
bool LooksLikeCharsNumber(std::string_view text) {
    return !text.empty() && text.front() != '+' && text.find_first_of(" \t\n\r\f\vxX") == text.npos;
}

template <class T, class Parse>
bool ParseWith(std::string_view text, T& value, Parse parse) {
    if (!LooksLikeCharsNumber(text)) {
        return false;
    }
    const std::string copy(text);  // the C library needs the terminating zero
    char* stop = nullptr;
    errno = 0;
    const T parsed = parse(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool ParseFloatFallback(std::string_view text, float& value) {
    return ParseWith(text, value, [](const char* s, char** stop) { return std::strtof(s, stop); });
}

bool ParseFloatFallback(std::string_view text, double& value) {
    return ParseWith(text, value, [](const char* s, char** stop) { return std::strtod(s, stop); });
}

// The fewest significant digits that read back as the same float; nine always do.
char* WriteShortestFallback(char* first, char* last, float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || std::isnan(value)) {
            break;
        }
    }
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(last - first)) {
        return first;
    }
    std::memcpy(first, text, length);
    return first + length;
}

}  // namespace engine::detail
