#include "game/Content/LevelLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/TrackBuilder/TrackBuilderSerializer.h"
#include "game/TrackBuilder/TrackSerializer.h"

namespace {

using nlohmann::json;

std::string Problem(const std::filesystem::path& file, const std::string& field,
                    const std::string& what) {
    return file.filename().string() + ": " + field + ": " + what;
}

bool ReadJson(const std::filesystem::path& file, json& out, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(Problem(file, "(file)", "cannot be opened"));
        return false;
    }
    out = json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        problems.push_back(Problem(file, "(file)", "is not valid JSON"));
        return false;
    }
    if (!out.is_object()) {
        problems.push_back(Problem(file, "(file)", "must hold a JSON object"));
        return false;
    }
    return true;
}

bool ReadNumber(const json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return false;
    }
    out = it->get<float>();
    return true;
}

// "enemies": [{"distance": 30, "x": -1, "level": 2}, ...]; distance within the track.
bool ReadEnemies(const std::filesystem::path& file, const json& doc, LevelData& level,
                 std::vector<std::string>& problems) {
    auto enemies = doc.find("enemies");
    if (enemies == doc.end()) {
        return true;
    }
    if (!enemies->is_array()) {
        problems.push_back(Problem(file, "enemies", "must be a list"));
        return false;
    }
    const float length = level.track ? level.track->Length() : 0.0f;
    const std::size_t before = problems.size();
    for (std::size_t i = 0; i < enemies->size(); ++i) {
        const json& entry = (*enemies)[i];
        const std::string field = "enemies[" + std::to_string(i) + "]";
        LevelData::Enemy enemy;
        if (!entry.is_object()) {
            problems.push_back(Problem(file, field, "must be an object"));
            continue;
        }
        if (!ReadNumber(entry, "distance", enemy.distance) || enemy.distance < 0.0f ||
            enemy.distance > length) {
            problems.push_back(
                Problem(file, field + ".distance",
                        "must be a number from 0 to the track's length " + std::to_string(length)));
            continue;
        }
        if (!ReadNumber(entry, "x", enemy.x)) {
            problems.push_back(Problem(file, field + ".x", "must be a number"));
            continue;
        }
        auto enemyLevel = entry.find("level");
        if (enemyLevel == entry.end() || !enemyLevel->is_number_integer() ||
            enemyLevel->get<int>() < 1) {
            problems.push_back(Problem(file, field + ".level", "must be a whole number from 1"));
            continue;
        }
        enemy.level = enemyLevel->get<int>();
        level.enemies.push_back(enemy);
    }
    return problems.size() == before;
}

bool ReadLevel(const std::filesystem::path& file, LevelData& level,
               std::vector<std::string>& problems) {
    json doc;
    if (!ReadJson(file, doc, problems)) {
        return false;
    }
    level.file = file.string();
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty()) {
        problems.push_back(Problem(file, "name", "must be a non-empty string"));
        return false;
    }
    level.name = name->get<std::string>();
    if (doc.contains("track")) {
        auto read =
            Brevane::TrackBuilder::TrackSerializer::ReadLevelTrack(doc, file.filename().string());
        if (!read) {
            problems.push_back(read.error);
            return false;
        }
        level.track = std::move(read.track);
    }
    auto surface = Brevane::TrackBuilder::TrackBuilderSerializer::ReadLevelSettings(
        doc, file.filename().string());
    if (!surface) {
        problems.push_back(surface.error);
        return false;
    }
    level.surface = *surface.settings;
    if (doc.contains("enemies") && !level.track) {
        problems.push_back(Problem(file, "enemies", "need a track to stand on"));
        return false;
    }
    return ReadEnemies(file, doc, level, problems);
}

}  // namespace

bool LevelLibrary::Load(const std::filesystem::path& directory,
                        std::vector<std::string>& problems) {
    _levels.clear();
    _skippable.clear();
    const std::size_t problemsBefore = problems.size();
    const std::filesystem::path listFile = directory / ListFileName;
    json list;
    if (!ReadJson(listFile, list, problems)) {
        return false;
    }
    auto files = list.find("levels");
    if (files == list.end() || !files->is_array() || files->empty()) {
        problems.push_back(Problem(listFile, "levels", "must be a non-empty list of file names"));
        return false;
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        const json& entry = (*files)[i];
        const std::string field = "levels[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            problems.push_back(Problem(listFile, field, "must be a file name"));
            continue;
        }
        std::filesystem::path relative = entry.get<std::string>();
        // Level files live in the level folder itself; a list must not reach outside it.
        if (relative.empty() || relative.is_absolute() || relative.has_parent_path()) {
            problems.push_back(Problem(listFile, field, "must be a plain file name in the folder"));
            continue;
        }
        LevelData level;
        if (ReadLevel(directory / relative, level, problems)) {
            _levels.push_back(level);
        }
    }
    if (auto skippable = list.find("skippable"); skippable != list.end()) {
        if (!skippable->is_array()) {
            problems.push_back(Problem(listFile, "skippable", "must be a list of level indexes"));
        } else {
            for (std::size_t i = 0; i < skippable->size(); ++i) {
                const json& index = (*skippable)[i];
                const int count = static_cast<int>(files->size());
                if (!index.is_number_integer() || index.get<int>() < 0 ||
                    index.get<int>() >= count - 1) {
                    // The last level may not be skipped: a skip is never wrapped, so it
                    // would resolve to an index past the end of the set.
                    problems.push_back(
                        Problem(listFile, "skippable[" + std::to_string(i) + "]",
                                "must be a level index from 0 to " + std::to_string(count - 2)));
                    continue;
                }
                _skippable.push_back(index.get<int>());
            }
        }
    }
    return problems.size() == problemsBefore;
}
