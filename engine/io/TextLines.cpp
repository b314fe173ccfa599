#include "engine/io/TextLines.h"

#include <algorithm>

#include "engine/io/TextFile.h"

namespace engine {

TextLines::Words TextLines::Split(std::string_view line) {
    Words words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = line.find_first_of(" \t\r", start);
        words.push_back(line.substr(start, end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

bool TextLines::Read(std::string_view text, const std::string& sourceName, const LineReader& reader,
                     std::string& error) {
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const Words words = Split(line.substr(0, line.find('#')));
        if (words.empty()) {
            continue;
        }
        std::string fault = reader(lineNumber, words);
        if (!fault.empty()) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": " + fault;
            return false;
        }
    }
    return true;
}

std::optional<std::string> TextLines::LoadFile(const std::string& path, std::string_view what,
                                               std::size_t maxBytes, std::string& error) {
    std::string text;
    std::string why;
    // A folder opens as a stream on Linux and reads as nothing: it must not pass as an empty
    // file, nor may a device or a file larger than the format needs be read.
    if (!TextFile::Read(path, maxBytes, text, why)) {
        error = path + ": cannot read the " + std::string(what) + ": it " + why;
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
