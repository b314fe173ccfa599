#pragma once

#include <filesystem>
#include <string>

// A folder of a run's own (a replay must not touch the player's saved progress, a level being
// checked must not stand beside the player's levels), removed with everything in it at the end.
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
