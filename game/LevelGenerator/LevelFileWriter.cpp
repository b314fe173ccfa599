#include "game/LevelGenerator/LevelFileWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/Gameplay/PieceTypes.h"
#include "game/TrackBuilder/TrackSerializer.h"

namespace {

using json = nlohmann::ordered_json;

// Offsets and distances to a hundredth: finer than anyone places a piece by hand.
float Rounded(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// The themes levels take in turn: sky overhead and at the horizon, ground, road.
struct Theme {
    std::array<float, 3> skyZenith, skyHorizon, ground, road;
};
constexpr std::array<Theme, 4> kThemes = {{
    {{0.33f, 0.58f, 0.9f}, {0.75f, 0.87f, 0.97f}, {0.5f, 0.78f, 0.42f}, {0.42f, 0.45f, 0.55f}},
    {{0.85f, 0.55f, 0.35f}, {0.98f, 0.85f, 0.62f}, {0.86f, 0.74f, 0.5f}, {0.55f, 0.42f, 0.33f}},
    {{0.25f, 0.18f, 0.45f}, {0.85f, 0.5f, 0.55f}, {0.3f, 0.42f, 0.35f}, {0.32f, 0.3f, 0.38f}},
    {{0.55f, 0.7f, 0.85f}, {0.9f, 0.94f, 0.98f}, {0.92f, 0.94f, 0.97f}, {0.45f, 0.52f, 0.62f}},
}};

json ThemeJson(int index) {
    const Theme& theme = kThemes[static_cast<std::size_t>(index) % kThemes.size()];
    return json{{"skyZenith", theme.skyZenith},
                {"skyHorizon", theme.skyHorizon},
                {"ground", theme.ground},
                {"road", theme.road}};
}

// A gate at the start, an arch at the finish, posts along the road and board tiles beside it
// now and then, flags at a few of the track's anchors.
json PropsJson(const GeneratedLevel& level) {
    json flags = json::array();
    const int anchors = level.track->SegmentCount() + 1;
    for (int anchor = 2; anchor < anchors - 1; anchor += 2) {
        flags.push_back(json{{"objectPrefab", "flags"}, {"index", anchor}});
    }
    return json{{"startPrefab", "startGate"},
                {"endingPrefab", "finishArch"},
                {"distributors", json::array({json{{"prefab", "posts"}, {"spacing", 12}},
                                              json{{"prefab", "boardTiles"}, {"spacing", 40}}})},
                {"attachments", std::move(flags)}};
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
    if (level.BossWearsOwnShape()) {
        boss["type"] =
            std::string(kPieceTypeNames[static_cast<std::size_t>(level.description->bossType)]);
    }
    const nlohmann::json track = Brevane::TrackBuilder::TrackSerializer::ToJson(*level.track);
    json doc{{"name", level.name},
             {"track", json::parse(track.dump())},
             {"trackBuilder", PropsJson(level)},
             {"theme", ThemeJson(level.plan.theme)}};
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
