/*
 * Builds the folder path from the environment and appends the application's name. A variable that
 * is unset or empty falls through to the next choice, and nothing is created on disk.
 */
#include "engine/io/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDirectory(const char* appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / appName;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / appName;
    }
    return std::filesystem::temp_directory_path() / appName;
}

}  // namespace engine
