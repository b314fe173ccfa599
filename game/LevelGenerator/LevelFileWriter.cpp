#include "game/LevelGenerator/LevelFileWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/TrackBuilder/TrackSerializer.h"

namespace {

using json = nlohmann::ordered_json;

constexpr std::array<const char*, 6> kShapeNames = {"Pawn",   "Rook",  "Knight",
                                                    "Bishop", "Queen", "King"};
// Offsets and distances to a hundredth: finer than anyone places a piece by hand.
float Rounded(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

json Piece(const LevelBuilderData& placed, int level) {
    return json{{"distance", Rounded(placed.position.z)},
                {"x", Rounded(placed.position.x)},
                {"level", level}};
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace

std::string LevelFileWriter::LevelText(const GeneratedLevel& level) {
    json friends = json::array();
    json enemies = json::array();
    std::size_t friendIndex = 0;
    std::size_t enemyIndex = 0;
    for (const LevelBuilderData& placed : level.description->levelGeneratorData) {
        if (placed.objectPath == LevelGenerator::kFriendPath) {
            friends.push_back(Piece(placed, level.friendLevels[friendIndex++]));
        } else {
            enemies.push_back(Piece(placed, level.description->EnemiesDatas[enemyIndex++].level));
        }
    }
    json boss{{"level", level.bossLevel}};
    if (level.bossTypeChosen) {
        boss["type"] = kShapeNames[static_cast<std::size_t>(level.description->bossType)];
    }
    const nlohmann::json track = Brevane::TrackBuilder::TrackSerializer::ToJson(*level.track);
    json doc{{"name", level.name}, {"track", json::parse(track.dump())}};
    doc["friends"] = std::move(friends);
    doc["enemies"] = std::move(enemies);
    doc["boss"] = std::move(boss);
    return doc.dump(2) + "\n";
}

std::string LevelFileWriter::ListText(const std::vector<std::string>& files, int teachingLevels) {
    json skippable = json::array();
    for (int i = 0; i < teachingLevels && i < static_cast<int>(files.size()); ++i) {
        skippable.push_back(i);
    }
    return json{{"levels", files}, {"skippable", skippable}}.dump(2) + "\n";
}

bool LevelFileWriter::GenerateSet(int count, std::uint32_t seed,
                                  const std::filesystem::path& directory, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(directory, failed);
    if (failed) {
        error = directory.string() + ": cannot be made: " + failed.message();
        return false;
    }
    LevelGenerator generator(seed, count);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d.json", i + 1);
        files.emplace_back(name);
        if (!WriteText(directory / name, LevelText(generator.Generate(i)), error)) {
            return false;
        }
    }
    constexpr int kTeachingLevels = 2;
    return WriteText(directory / "levels.json", ListText(files, kTeachingLevels), error);
}
