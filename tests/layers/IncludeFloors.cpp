/*
 * Walks the source files under a root, reads their quoted includes and turns broken layering rules
 * into lines of text. Problems finds the top folders and feeds each source to CheckSource, which
 * passes includes that exist in the tree on to CheckInclude. That either reports an include
 * straight away or, inside the free folder, notes an edge between two subfolders. The edges can be
 * judged only once every source has been read, so AddCycles runs last.
 */
#include "layers/IncludeFloors.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <utility>

namespace {

// The slash after the prefix keeps "engine/io" from claiming "engine/iostream/A.h". The size test
// comes first so that reading path[folder.size()] stays in range; a path equal to the folder
// itself does not count as inside it.
bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool IsSource(const std::filesystem::path& file) {
    return file.extension() == ".h" || file.extension() == ".cpp";
}

}  // namespace

IncludeFloors::IncludeFloors(std::vector<Floor> floors, std::string freeFolder)
    : _floors(std::move(floors)), _freeFolder(std::move(freeFolder)) {}

// Folders that share a level, such as engine/io and engine/input, may not include each other.
// "engine" has no entry of its own, so a new folder under it stands on no floor until it is listed
// here.
IncludeFloors IncludeFloors::Project() {
    return IncludeFloors({{"engine/core", 0},
                          {"engine/io", 1},
                          {"engine/input", 1},
                          {"engine/scene", 2},
                          {"engine/shared", 3},
                          {"engine/anim", 3},
                          {"engine/tween", 3},
                          {"engine/physics", 3},
                          {"engine/audio", 3},
                          {"engine/render", 4},
                          {"engine/ui", 5},
                          {"engine/platform", 6},
                          {"engine/platform/sdl", 7},
                          {"engine/platform/web", 7},
                          {"game", 8},
                          {"tools", 9},
                          {"editor", 10},
                          {"app", 11}},
                         "game");
}

std::vector<std::string> IncludeFloors::Problems(const std::filesystem::path& root) const {
    // First path parts of the floors, without repeats: "engine/core" and "engine/io" both give
    // "engine", which is then walked once. For "game" find returns npos and substr keeps the whole
    // name.
    std::set<std::string> tops;
    for (const Floor& floor : _floors) {
        tops.insert(floor.folder.substr(0, floor.folder.find('/')));
    }
    std::vector<std::string> problems;
    FolderGraph freeGraph;
    for (const std::string& top : tops) {
        // A top folder that does not exist is skipped without a problem, which lets a partial tree
        // be checked.
        if (!std::filesystem::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                // The floors are written relative to the root with forward slashes, so the path is
                // brought to that form before it is compared.
                CheckSource(root, entry.path().lexically_relative(root).generic_string(), problems,
                            freeGraph);
            }
        }
    }
    AddCycles(freeGraph, problems);
    return problems;
}

// The longest floor folder that holds the path, so a back end's folder wins over its parent's.
const IncludeFloors::Floor* IncludeFloors::FloorOf(const std::string& path) const {
    // The result points into _floors, so CheckInclude can tell "same floor entry" from "same
    // level" by comparing addresses. Null means that no floor holds the path.
    const Floor* found = nullptr;
    for (const Floor& floor : _floors) {
        if (StartsWithFolder(path, floor.folder) &&
            (!found || floor.folder.size() > found->folder.size())) {
            found = &floor;
        }
    }
    return found;
}

std::string IncludeFloors::FreeSubfolderOf(const std::string& path) const {
    // Expects a path inside the free folder. "game/UI/Panel.cpp" gives "game/UI", deeper folders
    // count towards that same subfolder, and a file directly in "game" gives "game".
    const std::size_t start = _freeFolder.size() + 1;
    const std::size_t slash = path.find('/', start);
    return slash == std::string::npos ? _freeFolder : path.substr(0, slash);
}

void IncludeFloors::CheckSource(const std::filesystem::path& root, const std::string& path,
                                std::vector<std::string>& problems, FolderGraph& freeGraph) const {
    // Stopping here gives such a file one problem however many includes it has, and guarantees
    // CheckInclude a non-null floor for the including file.
    if (!FloorOf(path)) {
        problems.push_back(path + " stands on no floor");
        return;
    }
    // The pattern itself contains )" and so needs the named raw string delimiter. Includes in
    // angle brackets do not match.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(root / path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        // Quoted includes that name no file of the tree are the libraries' own.
        if (std::regex_search(line, match, kInclude) &&
            std::filesystem::is_regular_file(root / match[1].str())) {
            CheckInclude(path, match[1].str(), problems, freeGraph);
        }
    }
}

void IncludeFloors::CheckInclude(const std::string& path, const std::string& target,
                                 std::vector<std::string>& problems, FolderGraph& freeGraph) const {
    const Floor* from = FloorOf(path);
    const Floor* to = FloorOf(target);
    if (!to) {
        problems.push_back(path + " includes " + target + ", which stands on no floor");
    } else if (from == to) {
        // Edges join different subfolders only, so a folder including its own files never looks
        // like a cycle.
        if (from->folder == _freeFolder && FreeSubfolderOf(path) != FreeSubfolderOf(target)) {
            freeGraph[FreeSubfolderOf(path)].insert(FreeSubfolderOf(target));
        }
    } else if (to->level >= from->level) {
        problems.push_back(path + " includes " + target + ": " + to->folder + " is not below " +
                           from->folder);
    }
}

// Depth first: an edge back to a folder still being walked closes a cycle.
void IncludeFloors::AddCycles(const FolderGraph& graph, std::vector<std::string>& problems) {
    // walk is the chain of folders from the starting one to the current one; done holds those
    // whose edges have all been followed.
    std::set<std::string> done;
    std::vector<std::string> walk;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        walk.push_back(folder);
        const auto edges = graph.find(folder);
        for (const std::string& next :
             edges == graph.end() ? std::set<std::string>{} : edges->second) {
            // This test has to come before the one on done: a folder still on the walk is not in
            // done yet, and visiting it again would recurse without end.
            const auto open = std::find(walk.begin(), walk.end(), next);
            if (open != walk.end()) {
                std::string cycle;
                // Starts at the repeated folder, leaving out what merely led to it: a walk of A,
                // B, C with an edge back to B gives "B -> C -> B".
                for (auto it = open; it != walk.end(); ++it) {
                    cycle += *it + " -> ";
                }
                problems.push_back("folders include each other: " + cycle + next);
            } else if (!done.count(next)) {
                visit(next);
            }
        }
        walk.pop_back();
        done.insert(folder);
    };
    // Not every folder can be reached from the first, so each unfinished one starts its own walk.
    // The map is sorted, which fixes the folder a cycle is named from.
    for (const auto& [folder, edges] : graph) {
        if (!done.count(folder)) {
            visit(folder);
        }
    }
}
