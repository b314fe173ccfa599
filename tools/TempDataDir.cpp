#include "tools/TempDataDir.h"

#include <stdlib.h>

TempDataDir::~TempDataDir() {
    if (!_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}

bool TempDataDir::Create(std::string& error) {
    std::error_code failed;
    std::string pattern =
        (std::filesystem::temp_directory_path(failed) / "gambit-run-XXXXXX").string();
    if (failed || !mkdtemp(pattern.data())) {
        error = "cannot make a folder of its own in " + pattern;
        return false;
    }
    _path = pattern;
    return true;
}
