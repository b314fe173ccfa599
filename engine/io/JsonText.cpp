/*
 * Scans the raw text for its nesting depth first and hands it to the JSON parser only when the
 * depth is within the limit. Both failures come back as a short reason, not as an exception.
 */
#include "engine/io/JsonText.h"

namespace engine {

int JsonText::Depth(std::string_view text, int maxDepth) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                // With a limit of 2, "[[[" returns 3 at the third bracket and the rest of the text
                // is not scanned.
                if (deepest > maxDepth) {
                    return deepest;
                }
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool JsonText::Parse(std::string_view text, int maxDepth, nlohmann::json& out, std::string& error) {
    if (Depth(text, maxDepth) > maxDepth) {
        error = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    out = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, bad text yields a discarded value, so `out` is overwritten on
    // this failure too.
    if (out.is_discarded()) {
        error = "is not valid JSON";
        return false;
    }
    return true;
}

}  // namespace engine
