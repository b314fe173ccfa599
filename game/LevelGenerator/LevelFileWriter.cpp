/*
 * Writes generated levels as JSON files, and the list that names them. GenerateSet makes the
 * directory, then has one generator produce the levels in turn and writes each at once. A
 * generated level is first turned into LevelContents, the form an edited level also has, so both
 * go through the same LevelText and come out alike. Ordered JSON keeps keys in the order they are
 * put in. The first failure ends the set, with its message in error.
 */
#include "game/LevelGenerator/LevelFileWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/TrackSerializer.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// Indices count from 0 and file names from 1: index 0 gives level_01.json. The format pads to two
// digits without cutting longer numbers, so index 99 gives level_100.json.
std::string FileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.json", index + 1);
    return name;
}

// Offsets and distances to a hundredth: finer than anyone places a piece by hand.
float Rounded(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// The themes levels take in turn: sky overhead and at the horizon, ground, road.
struct ThemeColours {
    std::array<float, 3> skyZenith, skyHorizon, ground, road;
};
constexpr std::array<ThemeColours, 4> kThemes = {{
    {{0.33f, 0.58f, 0.9f}, {0.75f, 0.87f, 0.97f}, {0.5f, 0.78f, 0.42f}, {0.42f, 0.45f, 0.55f}},
    {{0.85f, 0.55f, 0.35f}, {0.98f, 0.85f, 0.62f}, {0.86f, 0.74f, 0.5f}, {0.55f, 0.42f, 0.33f}},
    {{0.25f, 0.18f, 0.45f}, {0.85f, 0.5f, 0.55f}, {0.3f, 0.42f, 0.35f}, {0.32f, 0.3f, 0.38f}},
    {{0.55f, 0.7f, 0.85f}, {0.9f, 0.94f, 0.98f}, {0.92f, 0.94f, 0.97f}, {0.45f, 0.52f, 0.62f}},
}};

std::string TypeName(PieceTypes type) {
    return std::string(kPieceTypeNames[static_cast<std::size_t>(type)]);
}

OrderedJson Piece(const LevelData::Placement& placed) {
    OrderedJson piece{
        {"distance", Rounded(placed.distance)}, {"x", Rounded(placed.x)}, {"level", placed.level}};
    if (placed.type) {
        piece["type"] = TypeName(*placed.type);
    }
    return piece;
}

OrderedJson Pieces(const std::vector<LevelData::Placement>& placements) {
    OrderedJson pieces = OrderedJson::array();
    for (const LevelData::Placement& placed : placements) {
        pieces.push_back(Piece(placed));
    }
    return pieces;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps the line ends as they are in the text, on Windows too. The flush comes
    // before the test because buffered output may fail only then.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace

OrderedJson LevelFileWriter::Theme(int index) {
    // Wraps around the table, so index 5 takes the colours of index 1.
    const ThemeColours& theme = kThemes[static_cast<std::size_t>(index) % kThemes.size()];
    return OrderedJson{{"skyZenith", theme.skyZenith},
                       {"skyHorizon", theme.skyHorizon},
                       {"ground", theme.ground},
                       {"road", theme.road}};
}

int LevelFileWriter::ThemeCount() {
    return static_cast<int>(kThemes.size());
}

// A gate at the start, an arch at the finish, posts along the road and board tiles beside it
// now and then, flags at every other inner anchor.
OrderedJson LevelFileWriter::Props(int anchors) {
    OrderedJson flags = OrderedJson::array();
    // Anchors count from 1 here. A track of 7 anchors gets flags at 2 and 4; one of 3 gets an
    // empty list.
    for (int anchor = 2; anchor < anchors - 1; anchor += 2) {
        flags.push_back(OrderedJson{{"objectPrefab", "flags"}, {"index", anchor}});
    }
    return OrderedJson{
        {"startPrefab", "startGate"},
        {"endingPrefab", "finishArch"},
        {"distributors",
         OrderedJson::array({OrderedJson{{"prefab", "posts"}, {"spacing", 12}},
                             OrderedJson{{"prefab", "boardTiles"}, {"spacing", 40}}})},
        {"attachments", std::move(flags)}};
}

std::string LevelFileWriter::LevelText(const LevelContents& level) {
    // The track goes through text to turn plain JSON into the ordered kind. The keys inside it
    // stay in the sorted order ToJson gave them.
    const nlohmann::json track = TrackSerializer::ToJson(level.track);
    OrderedJson doc{{"name", level.name},
                    {"track", OrderedJson::parse(track.dump())},
                    {"trackBuilder", level.trackBuilder},
                    {"theme", level.theme}};
    doc["friends"] = Pieces(level.friends);
    doc["enemies"] = Pieces(level.enemies);
    // A boss level of 0 or less means no boss, and the key is left out.
    if (level.bossLevel > 0) {
        OrderedJson boss{{"level", level.bossLevel}};
        if (level.bossType) {
            boss["type"] = TypeName(*level.bossType);
        }
        doc["boss"] = std::move(boss);
    }
    return doc.dump(2) + "\n";
}

std::string LevelFileWriter::LevelText(const GeneratedLevel& level) {
    LevelContents contents;
    contents.name = level.name;
    contents.track = *level.track;
    contents.trackBuilder = Props(level.track->SegmentCount() + 1);
    contents.theme = Theme(level.plan.theme);
    contents.bossLevel = level.bossLevel;
    // Placements hold friends and enemies mixed, while their levels lie in two separate lists, so
    // each kind keeps its own counter. For friend, enemy, friend the levels are friendLevels[0],
    // EnemiesDatas[0].level and friendLevels[1]. Both lists must follow the order of the
    // placements and have an entry for each one of their kind.
    std::size_t friendIndex = 0;
    std::size_t enemyIndex = 0;
    for (const LevelBuilderData& placed : level.description->levelGeneratorData) {
        LevelData::Placement piece;
        piece.distance = placed.position.z;
        piece.x = placed.position.x;
        if (placed.objectPath == LevelGenerator::kFriendPath) {
            piece.level = level.friendLevels[friendIndex++];
            contents.friends.push_back(piece);
        } else {
            piece.level = level.description->EnemiesDatas[enemyIndex++].level;
            contents.enemies.push_back(piece);
        }
    }
    if (level.BossWearsOwnShape()) {
        contents.bossType = level.description->bossType;
    }
    return LevelText(contents);
}

std::string LevelFileWriter::ListText(const std::vector<std::string>& files, int teachingLevels) {
    OrderedJson skippable = OrderedJson::array();
    // The second bound keeps the indices within a short set: one file and two teaching levels give
    // [0].
    for (int i = 0; i < teachingLevels && i < static_cast<int>(files.size()); ++i) {
        skippable.push_back(i);
    }
    return OrderedJson{{"levels", files}, {"skippable", skippable}}.dump(2) + "\n";
}

bool LevelFileWriter::WriteLevel(const GeneratedLevel& level, int index,
                                 const std::filesystem::path& directory, std::string& error) {
    return WriteText(directory / FileName(index), LevelText(level), error);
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
        files.push_back(FileName(i));
        if (!WriteLevel(generator.Generate(i), i, directory, error)) {
            return false;
        }
    }
    constexpr int kTeachingLevels = 2;
    // Written last, so that a level that fails leaves no new list naming files that were not made.
    return WriteText(directory / "levels.json", ListText(files, kTeachingLevels), error);
}
