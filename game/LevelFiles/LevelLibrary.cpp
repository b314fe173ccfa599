#include "game/LevelFiles/LevelLibrary.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/LevelFiles/LevelFile.h"
#include "game/LevelFiles/LevelLimits.h"
#include "game/LevelFiles/PropNames.h"
#include "game/LevelFiles/TrackBuilderSerializer.h"
#include "game/LevelFiles/TrackSerializer.h"

namespace {

using nlohmann::json;

// Copies all distributors of one level may place together.
constexpr long kMaxDistributedCopies = 2000;

std::string Problem(const std::filesystem::path& file, const std::string& field,
                    const std::string& what) {
    return file.filename().string() + ": " + field + ": " + what;
}

bool ReadJson(const std::filesystem::path& file, json& out, std::vector<std::string>& problems) {
    std::string error;
    if (!LevelFile::Read(file, out, error)) {
        problems.push_back(error);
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

// "type": "Knight": one of the six shapes by name; absent leaves `out` unset.
bool ReadPieceType(const std::filesystem::path& file, const json& object, const std::string& field,
                   std::optional<PieceTypes>& out, std::vector<std::string>& problems) {
    auto it = object.find("type");
    if (it == object.end()) {
        return true;
    }
    out = it->is_string() ? PieceTypeFromName(it->get<std::string>()) : std::nullopt;
    if (!out) {
        std::string names;
        for (std::string_view name : kPieceTypeNames) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        problems.push_back(Problem(file, field + ".type", "must be one of " + names));
        return false;
    }
    return true;
}

// A whole number from `low` to `high`; read as 64 bits first so that a huge one is refused
// instead of being cut down to an int.
bool ReadWholeNumber(const json& value, long long low, long long high, int& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    // An unsigned number past the signed range would wrap into it when read as signed.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() > static_cast<unsigned long long>(std::max(high, 0LL))) {
        return false;
    }
    const auto number = value.get<long long>();
    if (number < low || number > high) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool ReadLevelNumber(const json& object, const char* key, int& out) {
    auto it = object.find(key);
    return it != object.end() && ReadWholeNumber(*it, 1, LevelLimits::kMaxPieceLevel, out);
}

const std::string& LevelRange() {
    static const std::string range =
        "must be a whole number " + LevelLimits::Range(1, LevelLimits::kMaxPieceLevel);
    return range;
}

const std::string& CoordinateRange() {
    static const std::string range =
        "must be a number " +
        LevelLimits::Range(-LevelLimits::kMaxCoordinate, LevelLimits::kMaxCoordinate);
    return range;
}

bool ReadPlacement(const std::filesystem::path& file, const json& entry, const std::string& field,
                   float trackLength, LevelData::Placement& placed,
                   std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        problems.push_back(Problem(file, field, "must be an object"));
    } else if (!ReadNumber(entry, "distance", placed.distance) || !(placed.distance >= 0.0f) ||
               placed.distance > trackLength) {
        problems.push_back(Problem(
            file, field + ".distance",
            "must be a number from 0 to the track's length " + std::to_string(trackLength)));
    } else if (!ReadNumber(entry, "x", placed.x) || !LevelLimits::WithinCoordinate(placed.x)) {
        problems.push_back(Problem(file, field + ".x", CoordinateRange()));
    } else if (!ReadLevelNumber(entry, "level", placed.level)) {
        problems.push_back(Problem(file, field + ".level", LevelRange()));
    } else {
        return true;
    }
    return false;
}

// "<key>": [{"distance": 30, "x": -1, "level": 2}, ...], each distance within the track.
bool ReadPlacements(const std::filesystem::path& file, const json& doc, const char* key, int limit,
                    float trackLength, std::vector<LevelData::Placement>& out,
                    std::vector<std::string>& problems) {
    auto list = doc.find(key);
    if (list == doc.end()) {
        return true;
    }
    if (!list->is_array()) {
        problems.push_back(Problem(file, key, "must be a list"));
        return false;
    }
    if (list->size() > static_cast<std::size_t>(limit)) {
        problems.push_back(Problem(
            file, key,
            "has " + std::to_string(list->size()) + " entries; at most " + std::to_string(limit)));
        return false;
    }
    const std::size_t before = problems.size();
    for (std::size_t i = 0; i < list->size(); ++i) {
        LevelData::Placement placed;
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        if (ReadPlacement(file, (*list)[i], field, trackLength, placed, problems)) {
            out.push_back(placed);
        }
    }
    return problems.size() == before;
}

// An enemy may name its shape: "enemies": [{..., "type": "Rook"}]. Read once every placement
// was accepted, so that entry i is enemies[i].
bool ReadEnemyTypes(const std::filesystem::path& file, const json& doc,
                    std::vector<LevelData::Placement>& enemies,
                    std::vector<std::string>& problems) {
    if (enemies.empty()) {
        return true;
    }
    const std::size_t before = problems.size();
    const json& list = doc.at("enemies");
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ReadPieceType(file, list[i], "enemies[" + std::to_string(i) + "]", enemies[i].type,
                      problems);
    }
    return problems.size() == before;
}

// "boss": {"level": 12, "type": "Queen"}: the piece waiting past the end of the track; the
// type is optional.
bool ReadBoss(const std::filesystem::path& file, const json& doc, LevelData& level,
              std::vector<std::string>& problems) {
    auto boss = doc.find("boss");
    if (boss == doc.end()) {
        return true;
    }
    int bossLevel = 0;
    if (!boss->is_object() || !ReadLevelNumber(*boss, "level", bossLevel)) {
        problems.push_back(Problem(file, "boss.level", LevelRange()));
        return false;
    }
    level.bossLevel = bossLevel;
    return ReadPieceType(file, *boss, "boss", level.bossType, problems);
}

// [r, g, b] with each channel from 0 to 1.
bool ReadColor(const json& value, engine::Color& out) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    float channels[3] = {};
    for (std::size_t c = 0; c < 3; ++c) {
        if (!value[c].is_number() || value[c].get<float>() < 0.0f || value[c].get<float>() > 1.0f) {
            return false;
        }
        channels[c] = value[c].get<float>();
    }
    out = {channels[0], channels[1], channels[2], 1.0f};
    return true;
}

// "theme": {"skyZenith": [r, g, b], "skyHorizon": ..., "ground": ..., "road": ...}, each optional.
bool ReadTheme(const std::filesystem::path& file, const json& doc, LevelTheme& theme,
               std::vector<std::string>& problems) {
    auto found = doc.find("theme");
    if (found == doc.end()) {
        return true;
    }
    if (!found->is_object()) {
        problems.push_back(Problem(file, "theme", "must be an object"));
        return false;
    }
    const std::pair<const char*, engine::Color*> fields[] = {{"skyZenith", &theme.skyZenith},
                                                             {"skyHorizon", &theme.skyHorizon},
                                                             {"ground", &theme.ground},
                                                             {"road", &theme.road}};
    const std::size_t before = problems.size();
    for (const auto& [key, color] : fields) {
        auto value = found->find(key);
        if (value != found->end() && !ReadColor(*value, *color)) {
            problems.push_back(Problem(file, std::string("theme.") + key,
                                       "must be [r, g, b] with each from 0 to 1"));
        }
    }
    return problems.size() == before;
}

// The length the pieces are placed on, measured as the level's templates measure it: a saved
// length is only a cache and may be anything.
float PlacementLength(const LevelData& level) {
    if (!level.track) {
        return 0.0f;
    }
    Brevane::TrackBuilder::Track measured = *level.track;
    measured.EvaluateParameters(LevelData::kPlacementResolution, true);
    return measured.MeasuredLength();
}

bool ReadTrackContents(const std::filesystem::path& file, const json& doc, float length,
                       LevelData& level, std::vector<std::string>& problems) {
    for (const char* key : {"enemies", "friends", "boss"}) {
        if (doc.contains(key) && !level.track) {
            problems.push_back(Problem(file, key, "needs a track to stand on"));
            return false;
        }
    }
    bool enemies = ReadPlacements(file, doc, "enemies", LevelLimits::kMaxEnemies, length,
                                  level.enemies, problems) &&
                   ReadEnemyTypes(file, doc, level.enemies, problems);
    bool friends = ReadPlacements(file, doc, "friends", LevelLimits::kMaxFriends, length,
                                  level.friends, problems);
    bool boss = ReadBoss(file, doc, level, problems);
    return enemies && friends && boss;
}

// The objects around the track need the track: attachments an inner anchor of it, and the
// distributors no more copies along it than a level can show.
bool CheckTrackObjects(const std::filesystem::path& file, const LevelData& level, float length,
                       std::vector<std::string>& problems) {
    const auto& surface = level.surface;
    const bool placesAny = !surface.StartPrefab.empty() || !surface.EndingPrefab.empty() ||
                           !surface.HiddenSegmentStartPrefab.empty() ||
                           !surface.HiddenSegmentEndPrefab.empty() ||
                           !surface.Distributors.empty() || !surface.Attachments.empty();
    if (!placesAny) {
        return true;
    }
    if (!level.track) {
        problems.push_back(
            Problem(file, "trackBuilder", "places objects but the level has no track"));
        return false;
    }
    const std::size_t before = problems.size();
    const int lastInner = level.track->SegmentCount() - 1;
    for (std::size_t i = 0; i < surface.Attachments.size(); ++i) {
        if (surface.Attachments[i].Index > lastInner) {
            problems.push_back(Problem(
                file, "trackBuilder.attachments[" + std::to_string(i) + "].index",
                lastInner < 1 ? "needs a track of at least 2 segments"
                              : "must be an inner anchor, from 1 to " + std::to_string(lastInner)));
        }
    }
    double copies = 0.0;
    for (const auto& distributor : surface.Distributors) {
        copies += std::floor(length / distributor.Spacing) + 1.0;
    }
    if (copies > kMaxDistributedCopies) {
        problems.push_back(Problem(file, "trackBuilder.distributors",
                                   "would place " + std::to_string(static_cast<long>(copies)) +
                                       " copies along the track; at most " +
                                       std::to_string(kMaxDistributedCopies)));
    }
    return problems.size() == before;
}

long SurfaceVertices(const LevelData& level) {
    if (!level.track) {
        return 0;
    }
    return level.surface.SurfaceVertexBound(level.track->SegmentCount(),
                                            level.track->ControlPolygonLength());
}

// The surface is swept along segments × resolution samples, each carrying every outline point.
bool CheckSurfaceSize(const std::filesystem::path& file, const LevelData& level,
                      std::vector<std::string>& problems) {
    const int segments = level.track ? level.track->SegmentCount() : 0;
    const long samples = level.surface.SampleBound(segments);
    if (samples > LevelLimits::kMaxTrackSamples) {
        problems.push_back(Problem(file, "trackBuilder.evaluationResolution",
                                   "gives " + std::to_string(samples) + " samples over " +
                                       std::to_string(segments) + " segments; at most " +
                                       std::to_string(LevelLimits::kMaxTrackSamples)));
        return false;
    }
    const long vertices = SurfaceVertices(level);
    if (vertices > LevelLimits::kMaxSurfaceVertices) {
        problems.push_back(Problem(file, "trackBuilder.profiles",
                                   "give up to " + std::to_string(vertices) +
                                       " surface vertices; at most " +
                                       std::to_string(LevelLimits::kMaxSurfaceVertices)));
        return false;
    }
    return true;
}

bool ReadName(const std::filesystem::path& file, const json& doc, LevelData& level,
              std::vector<std::string>& problems) {
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().size() > LevelLimits::kMaxNameBytes) {
        problems.push_back(Problem(file, "name",
                                   "must be a non-empty string of at most " +
                                       std::to_string(LevelLimits::kMaxNameBytes) + " bytes"));
        return false;
    }
    level.name = name->get<std::string>();
    return true;
}

bool ReadLevel(const std::filesystem::path& file, LevelData& level,
               std::vector<std::string>& problems) {
    json doc;
    if (!ReadJson(file, doc, problems)) {
        return false;
    }
    level.file = file.string();
    if (!ReadName(file, doc, level, problems)) {
        return false;
    }
    // A level without a track has no end and no boss and could never end; the reading goes on
    // so the file's other problems are named in the same pass.
    auto read =
        Brevane::TrackBuilder::TrackSerializer::ReadLevelTrack(doc, file.filename().string());
    const bool hasTrack = static_cast<bool>(read);
    if (hasTrack) {
        level.track = std::move(read.track);
    } else {
        problems.push_back(read.error);
        if (doc.contains("track")) {
            return false;
        }
    }
    auto surface = Brevane::TrackBuilder::TrackBuilderSerializer::ReadLevelSettings(
        doc, file.filename().string(), PropNames::kAll);
    if (!surface) {
        problems.push_back(surface.error);
        return false;
    }
    level.surface = *surface.settings;
    bool theme = ReadTheme(file, doc, level.theme, problems);
    if (!CheckSurfaceSize(file, level, problems)) {
        return false;
    }
    // Measured once the track is known to be of a size that can be measured; the saved length
    // is only a cache, and the pieces and copies follow the track itself.
    const float length = PlacementLength(level);
    return CheckTrackObjects(file, level, length, problems) &&
           ReadTrackContents(file, doc, length, level, problems) && theme && hasTrack;
}

// Level files live in the level folder itself; a list must not reach outside it, nor name the
// folder, nor hide a NUL byte that would cut the name short.
bool IsPlainFileName(const std::string& name) {
    const std::filesystem::path relative = name;
    return !name.empty() && name.find('\0') == std::string::npos && name != "." && name != ".." &&
           !relative.is_absolute() && !relative.has_parent_path();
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
    if (files == list.end() || !files->is_array() || files->empty() ||
        files->size() > static_cast<std::size_t>(LevelLimits::kMaxLevels)) {
        problems.push_back(Problem(
            listFile, "levels",
            "must be a list of 1 to " + std::to_string(LevelLimits::kMaxLevels) + " file names"));
        return false;
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        const json& entry = (*files)[i];
        const std::string field = "levels[" + std::to_string(i) + "]";
        if (!entry.is_string() || !IsPlainFileName(entry.get<std::string>())) {
            problems.push_back(Problem(listFile, field, "must be a plain file name in the folder"));
            continue;
        }
        LevelData level;
        if (ReadLevel(directory / entry.get<std::string>(), level, problems)) {
            _levels.push_back(std::move(level));
        }
    }
    CheckSetSize(listFile, problems);
    ReadSkippable(listFile, list, static_cast<int>(files->size()), problems);
    return problems.size() == problemsBefore;
}

// Every level's surface and pieces are built when the set is loaded, so the set as a whole
// has bounds too.
void LevelLibrary::CheckSetSize(const std::filesystem::path& listFile,
                                std::vector<std::string>& problems) const {
    long vertices = 0;
    long pieces = 0;
    for (const LevelData& level : _levels) {
        vertices += SurfaceVertices(level);
        pieces += static_cast<long>(level.enemies.size() + level.friends.size());
    }
    if (vertices > LevelLimits::kMaxSetSurfaceVertices) {
        problems.push_back(Problem(listFile, "levels",
                                   "give up to " + std::to_string(vertices) +
                                       " surface vertices together; at most " +
                                       std::to_string(LevelLimits::kMaxSetSurfaceVertices)));
    }
    if (pieces > LevelLimits::kMaxSetPieces) {
        problems.push_back(Problem(listFile, "levels",
                                   "hold " + std::to_string(pieces) +
                                       " enemies and friends together; at most " +
                                       std::to_string(LevelLimits::kMaxSetPieces)));
    }
}

void LevelLibrary::ReadSkippable(const std::filesystem::path& listFile, const json& list, int count,
                                 std::vector<std::string>& problems) {
    auto skippable = list.find("skippable");
    if (skippable == list.end()) {
        return;
    }
    if (!skippable->is_array() || skippable->size() > static_cast<std::size_t>(count)) {
        problems.push_back(
            Problem(listFile, "skippable",
                    "must be a list of at most " + std::to_string(count) + " level indexes"));
        return;
    }
    for (std::size_t i = 0; i < skippable->size(); ++i) {
        int index = 0;
        // The last level may not be skipped: a skip is never wrapped, so it would resolve to
        // an index past the end of the set.
        if (!ReadWholeNumber((*skippable)[i], 0, count - 2, index)) {
            problems.push_back(
                Problem(listFile, "skippable[" + std::to_string(i) + "]",
                        "must be a level index from 0 to " + std::to_string(count - 2)));
            continue;
        }
        _skippable.push_back(index);
    }
}
