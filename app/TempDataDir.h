#pragma once

#include <filesystem>
#include <string>

// A data folder of a run's own (a replay must not touch the player's saved progress), removed
// with everything in it when the run ends.
class TempDataDir {
public:
    TempDataDir() = default;
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // False with `error` set when no folder could be made.
    bool Create(std::string& error);
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
