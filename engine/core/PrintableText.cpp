/*
 * Makes text fit to print by copying printable ASCII and valid UTF-8 sequences as they are and
 * writing other bytes as \x and two hex digits. Escaped walks the text once, asking SequenceLength
 * about each byte of 0x80 or above.
 */
#include "engine/core/PrintableText.h"

#include <cstddef>

namespace engine {

namespace {

constexpr const char* kHexDigits = "0123456789abcdef";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when there is none: no
// overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // Leads c0 and c1 are left out because they could only start overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // After e0, a second byte below a0 would be overlong; after ed, one above 9f would be a
        // surrogate.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // After f0, a second byte below 90 would be overlong; after f4, one above 8f would pass
        // U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, which keeps the reads below in
    // range.
    if (at + length > text.size()) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string PrintableText::Escaped(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7f) {
            shown.push_back(static_cast<char>(byte));
            ++at;
        } else if (const std::size_t length = byte >= 0x80 ? SequenceLength(text, at) : 0) {
            shown.append(text.substr(at, length));
            at += length;
        } else {
            // Only one byte is consumed, so reading picks up again right after it: c3 followed by
            // 28 gives \xc3 and then a plain parenthesis.
            shown += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
            ++at;
        }
    }
    return shown;
}

}  // namespace engine
