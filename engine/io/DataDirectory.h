#pragma once

#include <filesystem>

namespace engine {

// The per-user folder for settings and logs: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>,
// else a folder under the system's temporary directory.
std::filesystem::path DefaultDataDirectory(const char* appName);

}  // namespace engine
