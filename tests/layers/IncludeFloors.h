#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Reads the quoted includes of every source under a tree and names each one that reaches up: a
// folder may include its own files and those of folders on lower floors only, never a folder on
// its own floor or above it. The folders under a free folder (game's) have no floors among
// themselves, but their includes must not go round in a cycle.
class IncludeFloors {
public:
    struct Floor {
        std::string folder;
        int level = 0;
    };

    IncludeFloors(std::vector<Floor> floors, std::string freeFolder);

    // The floors this game's sources keep, from the engine's core up to the command line.
    static IncludeFloors Project();

    // One line per include that breaks a floor, per source that stands on none, and per cycle.
    std::vector<std::string> Problems(const std::filesystem::path& root) const;

private:
    using FolderGraph = std::map<std::string, std::set<std::string>>;

    const Floor* FloorOf(const std::string& path) const;
    std::string FreeSubfolderOf(const std::string& path) const;
    void CheckSource(const std::filesystem::path& root, const std::string& path,
                     std::vector<std::string>& problems, FolderGraph& freeGraph) const;
    void CheckInclude(const std::string& path, const std::string& target,
                      std::vector<std::string>& problems, FolderGraph& freeGraph) const;
    static void AddCycles(const FolderGraph& graph, std::vector<std::string>& problems);

    std::vector<Floor> _floors;
    std::string _freeFolder;
};
