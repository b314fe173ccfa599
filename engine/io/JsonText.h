#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON from a file's text with a bound on how deeply arrays and objects nest. The
// parser itself does not recurse, but copying, comparing and writing a document do, so a file
// of a million opening brackets would overflow the stack later on; the depth is checked on the
// raw text, in one pass and without recursion, before anything is built.
class JsonText {
public:
    // On failure `error` says why ("is not valid JSON", "nests deeper than 32 levels").
    static bool Parse(std::string_view text, int maxDepth, nlohmann::json& out, std::string& error);
    // The deepest nesting of arrays and objects in `text`, counted outside strings; it stops
    // counting once `maxDepth` is passed.
    static int Depth(std::string_view text, int maxDepth);
};

}  // namespace engine
