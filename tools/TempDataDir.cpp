#include "tools/TempDataDir.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

namespace {

// A folder that is thrown away at the end needs no disk: each settings write syncs its file and
// folder, and on a busy disk those syncs cost the level proof's dozens of sessions more time
// than their play. The memory-backed folder is taken unless TMPDIR names another place.
std::filesystem::path ScratchParent(std::error_code& failed) {
    const char* chosen = getenv("TMPDIR");
    const std::filesystem::path memory = "/dev/shm";
    if ((!chosen || !*chosen) && std::filesystem::is_directory(memory, failed) &&
        access(memory.c_str(), W_OK | X_OK) == 0) {
        return memory;
    }
    return std::filesystem::temp_directory_path(failed);
}

}  // namespace

TempDataDir::~TempDataDir() {
    if (!_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}

bool TempDataDir::Create(std::string& error) {
    std::error_code failed;
    std::string pattern = (ScratchParent(failed) / "gambit-run-XXXXXX").string();
    if (failed || !mkdtemp(pattern.data())) {
        error = "cannot make a folder of its own in " + pattern;
        return false;
    }
    _path = pattern;
    return true;
}
