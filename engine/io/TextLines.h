#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PrintableText.h"

namespace engine {

// The line-based text formats (touch scripts, session recordings) share one reading: a '#'
// starts a comment, blank lines are skipped, fields are separated by spaces or tabs.
class TextLines {
public:
    using Words = std::vector<std::string_view>;
    // Called with the line number (from 1) and the fields of each line that has any; a non-empty
    // return stops the reading with that reason.
    using LineReader = std::function<std::string(int line, const Words& words)>;

    // Reads every line of `text`; on a fault, false with `error` set to "<source>:<line>: <why>".
    static bool Read(std::string_view text, const std::string& sourceName, const LineReader& reader,
                     std::string& error);
    // The whole file at `path`, or nothing with `error` naming the file and `what` it should be
    // ("touch script"). A folder, a device or a file over `maxBytes` is refused.
    static std::optional<std::string> LoadFile(const std::string& path, std::string_view what,
                                               std::size_t maxBytes, std::string& error);
    static Words Split(std::string_view line);

    // A word of the file as a message shows it: quoted, and escaped so no byte of it can cut
    // the message short or garble it.
    static std::string Quoted(std::string_view word) {
        return "\"" + PrintableText::Escaped(word) + "\"";
    }
};

}  // namespace engine
