/*
 * Loads the level set from a list file and the level files it names, gathering readable problems
 * along the way. Load hands each accepted file name to ReadLevel, which fills one LevelData in
 * order: name, track, surface settings, theme, then the checks and placements that need the track.
 * Most helpers add a line to problems before returning false, while small value readers such as
 * ReadNumber just return false and leave the wording to their caller. An absent optional key
 * counts as success.
 */
#include "game/Content/LevelLibrary.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/Content/PropCatalogue.h"
#include "game/TrackBuilder/TrackBuilderSerializer.h"
#include "game/TrackBuilder/TrackSerializer.h"

namespace {

using nlohmann::json;

// Copies all distributors of one level may place together.
constexpr long kMaxDistributedCopies = 2000;
constexpr int kMeasureResolution = 256;

// Builds one message line, such as "a.json: boss.level: must be a whole number from 1"; the folder
// is left out.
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
    // The false turns off exceptions: bad syntax gives a discarded value, which the next check
    // turns into a problem.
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

// Leaves out untouched when the key is missing or is not a number; the caller words the problem,
// since it knows the field's path and range.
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
    // A value that is not a string takes the same route as an unknown name: out becomes empty and
    // the message lists the accepted names.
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

bool ReadLevelNumber(const json& object, const char* key, int& out) {
    auto it = object.find(key);
    // A number written as 2.0 is parsed as floating point and fails the integer test, so 2 passes
    // while 2.0, 0 and "2" are refused.
    if (it == object.end() || !it->is_number_integer() || it->get<int>() < 1) {
        return false;
    }
    out = it->get<int>();
    return true;
}

// "<key>": [{"distance": 30, "x": -1, "level": 2}, ...], each distance within the track.
bool ReadPlacements(const std::filesystem::path& file, const json& doc, const char* key,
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
    // problems may already hold lines from earlier files, so success is judged by growth since
    // this point. Good entries still reach out when a neighbour fails, so after a false result
    // positions in out may differ from those in the JSON list.
    const std::size_t before = problems.size();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        LevelData::Placement placed;
        // The chain stops at the first failed test, so an entry adds one message at most, and the
        // loop goes on to the next entry.
        if (!entry.is_object()) {
            problems.push_back(Problem(file, field, "must be an object"));
        } else if (!ReadNumber(entry, "distance", placed.distance) || placed.distance < 0.0f ||
                   placed.distance > trackLength) {
            problems.push_back(Problem(
                file, field + ".distance",
                "must be a number from 0 to the track's length " + std::to_string(trackLength)));
        } else if (!ReadNumber(entry, "x", placed.x)) {
            problems.push_back(Problem(file, field + ".x", "must be a number"));
        } else if (!ReadLevelNumber(entry, "level", placed.level)) {
            problems.push_back(Problem(file, field + ".level", "must be a whole number from 1"));
        } else {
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
    // No enemies can mean that the key is absent, and doc.at would throw on a missing key, so this
    // test must come first.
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
        problems.push_back(Problem(file, "boss.level", "must be a whole number from 1"));
        return false;
    }
    // Set before the type is read, so a bad type leaves it filled; the false result then makes
    // Load drop the whole level.
    level.bossLevel = bossLevel;
    return ReadPieceType(file, *boss, "boss", level.bossType, problems);
}

// [r, g, b] with each channel from 0 to 1.
bool ReadColor(const json& value, engine::Color& out) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    // Collected aside first, so a bad third channel leaves out as it was. Alpha is not read from
    // the file and is set to 1.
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
    // The pointers lead straight into theme, so an absent key leaves that colour at the value it
    // had before.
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

bool ReadTrackContents(const std::filesystem::path& file, const json& doc, LevelData& level,
                       std::vector<std::string>& problems) {
    // Past this loop a missing track means that none of the three keys is present, so the fallback
    // length of 0 below is not compared with any distance.
    for (const char* key : {"enemies", "friends", "boss"}) {
        if (doc.contains(key) && !level.track) {
            problems.push_back(Problem(file, key, "needs a track to stand on"));
            return false;
        }
    }
    const float length = level.track ? level.track->Length() : 0.0f;
    // Types are matched to enemies by position, so && skips them once a placement was refused.
    // Friends and boss are read whatever the enemies gave, so one load reports the problems of all
    // three.
    bool enemies = ReadPlacements(file, doc, "enemies", length, level.enemies, problems) &&
                   ReadEnemyTypes(file, doc, level.enemies, problems);
    bool friends = ReadPlacements(file, doc, "friends", length, level.friends, problems);
    bool boss = ReadBoss(file, doc, level, problems);
    return enemies && friends && boss;
}

// The objects around the track need the track: attachments an inner anchor of it, and the
// distributors no more copies along it than a level can show.
bool CheckTrackObjects(const std::filesystem::path& file, const LevelData& level,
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
    // With 5 segments the highest accepted index is 4. With 1 segment lastInner is 0, so there is
    // no inner anchor and the message asks for a longer track instead of giving an empty range.
    const int lastInner = level.track->SegmentCount() - 1;
    for (std::size_t i = 0; i < surface.Attachments.size(); ++i) {
        if (surface.Attachments[i].Index > lastInner) {
            problems.push_back(Problem(
                file, "trackBuilder.attachments[" + std::to_string(i) + "].index",
                lastInner < 1 ? "needs a track of at least 2 segments"
                              : "must be an inner anchor, from 1 to " + std::to_string(lastInner)));
        }
    }
    // The saved length is only a cache; the copies follow the track itself.
    Brevane::TrackBuilder::Track measured = *level.track;
    measured.EvaluateParameters(kMeasureResolution, true);
    double copies = 0.0;
    for (const auto& distributor : surface.Distributors) {
        // A length of 100 at spacing 30 counts floor(3.33) + 1 = 4 copies. The limit applies to
        // the sum over the distributors, so several modest ones can exceed it together.
        copies += std::floor(measured.MeasuredLength() / distributor.Spacing) + 1.0;
    }
    if (copies > kMaxDistributedCopies) {
        problems.push_back(Problem(file, "trackBuilder.distributors",
                                   "would place " + std::to_string(static_cast<long>(copies)) +
                                       " copies along the track; at most " +
                                       std::to_string(kMaxDistributedCopies)));
    }
    return problems.size() == before;
}

// May leave level half filled on false, so the caller must discard it then. The track has to be
// stored before CheckTrackObjects and ReadTrackContents run, as both read it.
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
        doc, file.filename().string(), PropCatalogue::kNames);
    if (!surface) {
        problems.push_back(surface.error);
        return false;
    }
    level.surface = *surface.settings;
    // Kept in a variable so that theme problems are reported even when the track checks fail. A
    // failure in CheckTrackObjects does skip ReadTrackContents, so problems with enemies, friends
    // or the boss show up once the objects are accepted.
    bool theme = ReadTheme(file, doc, level.theme, problems);
    return CheckTrackObjects(file, level, problems) &&
           ReadTrackContents(file, doc, level, problems) && theme;
}

}  // namespace

bool LevelLibrary::Load(const std::filesystem::path& directory,
                        std::vector<std::string>& problems) {
    // Both lists are emptied before anything can fail, so a failed reload does not leave the
    // former levels in place.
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
        // A level that fails is left out and the loop carries on, so one call gathers the problems
        // of the other files too. Levels that passed stay in _levels even when Load returns false,
        // so check the result before using them.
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
                // Counts the listed files, not the levels that loaded; the two agree when every
                // file was accepted, and otherwise Load returns false. With 10 files, 0 to 8 pass
                // and 9 is refused; with a single file no index passes.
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
