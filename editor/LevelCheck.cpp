/*
 * Checks a level's text by way of the game's own loader. The text and a list naming only that file
 * are written into a temporary folder, LevelLibrary loads the folder, and the one resulting level
 * is handed back or passed on to the road check, which runs only after a successful load.
 */
#include "editor/LevelCheck.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/LevelFiles/LevelLibrary.h"
#include "game/LevelFiles/LevelRoadCheck.h"
#include "tools/TempDataDir.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing pushes out buffered text before the state is read, so a late write error counts; a
    // file that never opened also ends here as false.
    return static_cast<bool>(out.flush());
}

}  // namespace

bool LevelCheck::WriteAlone(const std::filesystem::path& folder, const std::string& fileName,
                            const std::string& text) {
    // For road.json the list reads {"levels":["road.json"]}.
    const nlohmann::json list{{"levels", {fileName}}};
    return WriteFile(folder / LevelLibrary::ListFileName, list.dump()) &&
           WriteFile(folder / fileName, text);
}

std::vector<std::string> LevelCheck::Problems(const std::string& fileName,
                                              const std::string& text) {
    LevelData level;
    std::vector<std::string> problems;
    if (!Load(fileName, text, level, problems)) {
        return problems;
    }
    return LevelRoadCheck::Problems(level);
}

bool LevelCheck::Load(const std::string& fileName, const std::string& text, LevelData& level,
                      std::vector<std::string>& problems) {
    TempDataDir folder;
    std::string error;
    if (!folder.Create(error)) {
        problems.push_back(error);
        return false;
    }
    if (!WriteAlone(folder.path(), fileName, text)) {
        problems.push_back("cannot write the level to be checked into " + folder.path().string());
        return false;
    }
    LevelLibrary library;
    if (!library.Load(folder.path(), problems)) {
        return false;
    }
    // The list named a single file, so the first level is the one asked for.
    level = library.levels().front();
    return true;
}
