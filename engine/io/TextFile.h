#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file the game was pointed at (a level, a level list, a touch script) without
// trusting what is there: a folder, a device or a pipe, a file larger than the caller allows,
// or a name holding a NUL byte is refused with a short reason instead of an exception, an
// endless read or a silently shortened name.
class TextFile {
public:
    // On success `text` holds the contents; on failure `error` says why ("is a folder, not a
    // file", "is larger than 4194304 bytes", ...) without naming the file, which the caller
    // words into its own message.
    static bool Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                     std::string& error);
};

}  // namespace engine
