/*
 * Loads a set of levels: the list file names the level files, and each is parsed, checked and
 * turned into a LevelData, with problems collected as lines in the caller's vector. Load drops the
 * old set, reads the levels one by one, then checks the set's totals and reads the skippable
 * indexes. Within a level the order matters: track and surface settings come first, their size is
 * checked before the track is measured, and the measured length then bounds the placed pieces and
 * copies. Many readers go on after a bad entry, so that one load can name several problems.
 */
#include "game/LevelFiles/LevelLibrary.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/LevelFiles/FieldReader.h"
#include "game/LevelFiles/LevelFile.h"
#include "game/LevelFiles/LevelLimits.h"
#include "game/LevelFiles/PropNames.h"
#include "game/LevelFiles/TrackBuilderSerializer.h"
#include "game/LevelFiles/TrackSerializer.h"

namespace {

using nlohmann::json;

// Copies all distributors of one level may place together.
constexpr long kMaxDistributedCopies = 2000;

// Passes the single error line of LevelFile::Read on to the problem list that the rest of the
// reading shares.
bool ReadJson(const std::filesystem::path& file, json& out, std::vector<std::string>& problems) {
    std::string error;
    if (!LevelFile::Read(file, out, error)) {
        problems.push_back(error);
        return false;
    }
    return true;
}

// "type": "Knight": one of the six shapes by name; absent leaves `out` unset.
bool ReadPieceType(FieldReader& reader, const json& object, const std::string& field,
                   std::optional<PieceTypes>& out) {
    auto it = object.find("type");
    if (it == object.end()) {
        return true;
    }
    // A value that is not a string is handled like an unknown name, so both end in the message
    // that lists the accepted names.
    out = it->is_string() ? PieceTypeFromName(it->get<std::string>()) : std::nullopt;
    if (!out) {
        std::string names;
        for (std::string_view name : kPieceTypeNames) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        return reader.Fail(FieldReader::Member(field, "type"), "must be one of " + names);
    }
    return true;
}

bool ReadLevelNumber(FieldReader& reader, const json& object, const std::string& field, int& out) {
    const json* level = reader.Required(object, "level", field);
    // A null pointer means Required has already recorded the missing field, so the && ends the
    // reading without a second line.
    return level && reader.WholeNumber(*level, FieldReader::Member(field, "level"), 1,
                                       LevelLimits::kMaxPieceLevel, out);
}

bool ReadDistance(FieldReader& reader, const json& entry, const std::string& field,
                  float trackLength, float& out) {
    const json* distance = reader.Required(entry, "distance", field);
    const std::string at = FieldReader::Member(field, "distance");
    // Number runs first, so the range check sees a finite value. Both ends count as on the track:
    // with a length of 100, distances 0 and 100 are accepted and 100.5 is refused.
    return distance && reader.Number(*distance, at, out) &&
           ((out >= 0.0f && out <= trackLength) ||
            reader.Fail(at, "must be a number from 0 to the track's length " +
                                std::to_string(trackLength)));
}

bool ReadSideways(FieldReader& reader, const json& entry, const std::string& field, float& out) {
    const json* x = reader.Required(entry, "x", field);
    return x && reader.Coordinate(*x, FieldReader::Member(field, "x"), out);
}

bool ReadPlacement(FieldReader& reader, const json& entry, const std::string& field,
                   float trackLength, LevelData::Placement& placed, bool typed) {
    // The checks run in a chain that stops at the first refusal, so a bad entry adds one line to
    // the problems. The type is merely allowed as a field here; ReadEnemyTypes reads its value
    // later.
    if (!entry.is_object()) {
        return reader.Fail(field, "must be an object");
    }
    const bool known =
        typed ? reader.OnlyKnownFields(entry, field, {"distance", "x", "level", "type"})
              : reader.OnlyKnownFields(entry, field, {"distance", "x", "level"});
    return known && ReadDistance(reader, entry, field, trackLength, placed.distance) &&
           ReadSideways(reader, entry, field, placed.x) &&
           ReadLevelNumber(reader, entry, field, placed.level);
}

// "<key>": [{"distance": 30, "x": -1, "level": 2}, ...], each distance within the track; a
// `typed` piece may name its shape too.
bool ReadPlacements(FieldReader& reader, const json& doc, const char* key, int limit, bool typed,
                    float trackLength, std::vector<LevelData::Placement>& out) {
    auto list = doc.find(key);
    if (list == doc.end()) {
        return true;
    }
    if (!list->is_array()) {
        return reader.Fail(key, "must be a list");
    }
    // The count is checked before any entry is read, so an oversized list costs one message and
    // not one per entry.
    if (!reader.AtMost(key, list->size(), limit, "entries")) {
        return false;
    }
    bool read = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        LevelData::Placement placed;
        if (ReadPlacement(reader, (*list)[i], FieldReader::Index(key, i), trackLength, placed,
                          typed)) {
            out.push_back(placed);
        } else {
            // A refused entry is not stored, but the loop goes on to name the others. After a
            // false result the output can therefore be shorter than the list, and its indexes no
            // longer match.
            read = false;
        }
    }
    return read;
}

// An enemy may name its shape: "enemies": [{..., "type": "Rook"}]. Read once every placement
// was accepted, so that entry i is enemies[i].
bool ReadEnemyTypes(FieldReader& reader, const json& doc,
                    std::vector<LevelData::Placement>& enemies) {
    // An absent list also leaves the vector empty, and the lookup with at() below would throw on
    // the missing key.
    if (enemies.empty()) {
        return true;
    }
    bool read = true;
    const json& list = doc.at("enemies");
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // The call stands left of the && so that it still runs after an earlier entry has failed;
        // the other way round, the first bad type would hide the later ones.
        read = ReadPieceType(reader, list[i], FieldReader::Index("enemies", i), enemies[i].type) &&
               read;
    }
    return read;
}

// "boss": {"level": 12, "type": "Queen"}: the piece waiting past the end of the track; the
// type is optional.
bool ReadBoss(FieldReader& reader, const json& doc, LevelData& level) {
    auto boss = doc.find("boss");
    if (boss == doc.end()) {
        return true;
    }
    // Read into a local first, so a refused boss leaves level.bossLevel at 0, the value for no
    // boss.
    int bossLevel = 0;
    if (!boss->is_object()) {
        return reader.Fail("boss", "must be an object");
    }
    if (!reader.OnlyKnownFields(*boss, "boss", {"level", "type"}) ||
        !ReadLevelNumber(reader, *boss, "boss", bossLevel)) {
        return false;
    }
    level.bossLevel = bossLevel;
    return ReadPieceType(reader, *boss, "boss", level.bossType);
}

// [r, g, b] with each channel from 0 to 1.
bool ReadColor(FieldReader& reader, const json& value, const std::string& field,
               engine::Color& out) {
    // The size is compared exactly, so a fourth alpha value is refused as well.
    if (!value.is_array() || value.size() != 3) {
        return reader.Fail(field, "must be [r, g, b] with each from 0 to 1");
    }
    float channels[3] = {};
    for (std::size_t c = 0; c < 3; ++c) {
        if (!reader.NumberFrom(value[c], FieldReader::Index(field, c), 0.0f, 1.0f, channels[c])) {
            return false;
        }
    }
    // Written only once all three channels have passed, so a refused colour leaves the earlier one
    // in place. Alpha is not part of the format and is set to 1.
    out = {channels[0], channels[1], channels[2], 1.0f};
    return true;
}

// "theme": {"skyZenith": [r, g, b], "skyHorizon": ..., "ground": ..., "road": ...}, each optional.
bool ReadTheme(FieldReader& reader, const json& doc, LevelTheme& theme) {
    auto found = doc.find("theme");
    if (found == doc.end()) {
        return true;
    }
    if (!found->is_object()) {
        return reader.Fail("theme", "must be an object");
    }
    if (!reader.OnlyKnownFields(*found, "theme", {"skyZenith", "skyHorizon", "ground", "road"})) {
        return false;
    }
    // Pairing each key with a pointer into the theme lets one loop fill all four colours. A key
    // that is absent leaves its colour as it was.
    const std::pair<const char*, engine::Color*> fields[] = {{"skyZenith", &theme.skyZenith},
                                                             {"skyHorizon", &theme.skyHorizon},
                                                             {"ground", &theme.ground},
                                                             {"road", &theme.road}};
    bool read = true;
    for (const auto& [key, color] : fields) {
        auto value = found->find(key);
        if (value != found->end()) {
            // ReadColor comes before the && so that a second bad colour is reported too.
            read = ReadColor(reader, *value, FieldReader::Member("theme", key), *color) && read;
        }
    }
    return read;
}

// The length the pieces are placed on, measured as the level's templates measure it: a saved
// length is only a cache and may be anything.
float PlacementLength(const LevelData& level) {
    // The zero is not used to place anything: without a track, ReadTrackContents refuses pieces
    // and CheckTrackObjects refuses objects before either looks at the length.
    if (!level.track) {
        return 0.0f;
    }
    // The measuring runs on a copy and not on level.track itself, which stays as it was read.
    Brevane::TrackBuilder::Track measured = *level.track;
    measured.EvaluateParameters(LevelData::kPlacementResolution, true);
    return measured.MeasuredLength();
}

bool ReadTrackContents(FieldReader& reader, const json& doc, float length, LevelData& level) {
    for (const char* key : {"enemies", "friends", "boss"}) {
        // The presence of the key is what counts, so even an empty enemies list is refused in a
        // level without a track.
        if (doc.contains(key) && !level.track) {
            return reader.Fail(key, "needs a track to stand on");
        }
    }
    // The three results are kept in variables so that enemies, friends and boss are all read; one
    // chained expression would stop at the first failure. The enemy types do depend on their
    // placements, hence the && between those two.
    bool enemies = ReadPlacements(reader, doc, "enemies", LevelLimits::kMaxEnemies, true, length,
                                  level.enemies) &&
                   ReadEnemyTypes(reader, doc, level.enemies);
    bool friends = ReadPlacements(reader, doc, "friends", LevelLimits::kMaxFriends, false, length,
                                  level.friends);
    bool boss = ReadBoss(reader, doc, level);
    return enemies && friends && boss;
}

// The objects around the track need the track: attachments an inner anchor of it, and the
// distributors no more copies along it than a level can show.
bool CheckTrackObjects(FieldReader& reader, const LevelData& level, float length) {
    const auto& surface = level.surface;
    const bool placesAny = !surface.StartPrefab.empty() || !surface.EndingPrefab.empty() ||
                           !surface.HiddenSegmentStartPrefab.empty() ||
                           !surface.HiddenSegmentEndPrefab.empty() ||
                           !surface.Distributors.empty() || !surface.Attachments.empty();
    if (!placesAny) {
        return true;
    }
    if (!level.track) {
        return reader.Fail("trackBuilder", "places objects but the level has no track");
    }
    bool fits = true;
    // Inner anchors lie between two segments: a track of 3 segments has anchors 1 and 2, so index
    // 3 is refused. A single segment gives 0 here, which leaves no anchor to attach to and selects
    // the other message.
    const int lastInner = level.track->SegmentCount() - 1;
    for (std::size_t i = 0; i < surface.Attachments.size(); ++i) {
        if (surface.Attachments[i].Index > lastInner) {
            fits = reader.Fail(
                FieldReader::Member(FieldReader::Index("trackBuilder.attachments", i), "index"),
                lastInner < 1 ? "needs a track of at least 2 segments"
                              : "must be an inner anchor, from 1 to " + std::to_string(lastInner));
        }
    }
    double copies = 0.0;
    for (const auto& distributor : surface.Distributors) {
        // With a length of 100 and a spacing of 30 this adds floor(3.33) + 1 = 4 copies. The sum
        // runs over all distributors, so several modest ones can break the limit together.
        copies += std::floor(length / distributor.Spacing) + 1.0;
    }
    if (copies > kMaxDistributedCopies) {
        fits = reader.Fail("trackBuilder.distributors",
                           "would place " + std::to_string(static_cast<long>(copies)) +
                               " copies along the track; at most " +
                               std::to_string(kMaxDistributedCopies));
    }
    return fits;
}

// Used for the limit of one level and again for the whole set, so both count alike. It takes the
// length of the control polygon, which lets the check run before PlacementLength has measured the
// track.
long SurfaceVertices(const LevelData& level) {
    if (!level.track) {
        return 0;
    }
    return level.surface.SurfaceVertexBound(level.track->SegmentCount(),
                                            level.track->ControlPolygonLength());
}

// The surface is swept along segments × resolution samples, each carrying every outline point.
bool CheckSurfaceSize(FieldReader& reader, const LevelData& level) {
    const int segments = level.track ? level.track->SegmentCount() : 0;
    const long samples = level.surface.SampleBound(segments);
    // Samples are checked before vertices, so a level that breaks both limits is reported under
    // its resolution and not under its profiles.
    if (samples > LevelLimits::kMaxTrackSamples) {
        return reader.Fail("trackBuilder.evaluationResolution",
                           "gives " + std::to_string(samples) + " samples over " +
                               std::to_string(segments) + " segments; at most " +
                               std::to_string(LevelLimits::kMaxTrackSamples));
    }
    const long vertices = SurfaceVertices(level);
    if (vertices > LevelLimits::kMaxSurfaceVertices) {
        return reader.Fail("trackBuilder.profiles",
                           "give up to " + std::to_string(vertices) +
                               " surface vertices; at most " +
                               std::to_string(LevelLimits::kMaxSurfaceVertices));
    }
    return true;
}

bool ReadName(FieldReader& reader, const json& doc, LevelData& level) {
    auto name = doc.find("name");
    // The tests run left to right: the string is fetched only after the field is known to exist
    // and to be a string, as get would throw on another type. The size counts bytes, so a letter
    // outside ASCII takes more than one in UTF-8.
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().size() > LevelLimits::kMaxNameBytes) {
        return reader.Fail("name", "must be a non-empty string of at most " +
                                       std::to_string(LevelLimits::kMaxNameBytes) + " bytes");
    }
    level.name = name->get<std::string>();
    return true;
}

bool ReadLevel(const std::filesystem::path& file, LevelData& level,
               std::vector<std::string>& problems) {
    // A false result can leave the level partly filled, so the caller must drop it, as Load does.
    json doc;
    if (!ReadJson(file, doc, problems)) {
        return false;
    }
    level.file = file.string();
    FieldReader reader(file, problems);
    if (!ReadName(reader, doc, level) ||
        !reader.OnlyKnownFields(
            doc, "", {"name", "track", "trackBuilder", "theme", "enemies", "friends", "boss"})) {
        return false;
    }
    // A level without a track has no end and no boss and could never end; the reading goes on
    // so the file's other problems are named in the same pass.
    auto read = TrackSerializer::ReadLevelTrack(doc, file.filename().string());
    // Kept for the final return, which refuses a level without a track even when everything else
    // was read well.
    const bool hasTrack = static_cast<bool>(read);
    if (hasTrack) {
        level.track = std::move(read.track);
    } else {
        problems.push_back(read.error);
        // A track that is present but refused ends the reading, since the later checks would treat
        // it as missing and complain about that. Only a level with no track field at all goes on.
        if (doc.contains("track")) {
            return false;
        }
    }
    auto surface =
        TrackBuilderSerializer::ReadLevelSettings(doc, file.filename().string(), PropNames::kAll);
    if (!surface) {
        problems.push_back(surface.error);
        return false;
    }
    level.surface = *surface.settings;
    // The result is held back until the end, so a bad colour does not keep the surface and the
    // pieces from being checked.
    bool theme = ReadTheme(reader, doc, level.theme);
    if (!CheckSurfaceSize(reader, level)) {
        return false;
    }
    // Measured once the track is known to be of a size that can be measured; the saved length
    // is only a cache, and the pieces and copies follow the track itself.
    const float length = PlacementLength(level);
    // The theme and the track flag come last because their problems are already recorded; placed
    // first, they would cut off the checks that still have something to report. ReadTrackContents
    // runs only if the track objects were accepted.
    return CheckTrackObjects(reader, level, length) &&
           ReadTrackContents(reader, doc, length, level) && theme && hasTrack;
}

// Level files live in the level folder itself; a list must not reach outside it, nor name the
// folder, nor hide a NUL byte that would cut the name short.
bool IsPlainFileName(const std::string& name) {
    const std::filesystem::path relative = name;
    // A name such as level1.json has no parent path and passes, while a/level1.json has the parent
    // a and is refused. The two dot names have no parent path either, so they are compared
    // directly.
    return !name.empty() && name.find('\0') == std::string::npos && name != "." && name != ".." &&
           !relative.is_absolute() && !relative.has_parent_path();
}

}  // namespace

bool LevelLibrary::Load(const std::filesystem::path& directory,
                        std::vector<std::string>& problems) {
    // Clearing comes before anything can fail, so after a failed load the library holds none of
    // its former levels, though it may hold some of the new ones.
    _levels.clear();
    _skippable.clear();
    // The vector may already hold lines from the caller, so success is judged by whether the count
    // has grown and not by whether it is empty.
    const std::size_t problemsBefore = problems.size();
    const std::filesystem::path listFile = directory / ListFileName;
    json list;
    if (!ReadJson(listFile, list, problems)) {
        return false;
    }
    FieldReader reader(listFile, problems);
    if (!reader.OnlyKnownFields(list, "", {"levels", "skippable"})) {
        return false;
    }
    auto files = list.find("levels");
    // The order protects the later tests: the iterator is used only after the comparison with end,
    // and the size is read only from a real list.
    if (files == list.end() || !files->is_array() || files->empty() ||
        files->size() > static_cast<std::size_t>(LevelLimits::kMaxLevels)) {
        return reader.Fail("levels", "must be a list of 1 to " +
                                         std::to_string(LevelLimits::kMaxLevels) + " file names");
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        const json& entry = (*files)[i];
        if (!entry.is_string() || !IsPlainFileName(entry.get<std::string>())) {
            reader.Fail(FieldReader::Index("levels", i), "must be a plain file name in the folder");
            // The loop goes on to the next name, so problems in several levels show up in one
            // load. Levels that fail are left out of _levels and shift the later indexes, but they
            // have also added a problem, so Load then returns false.
            continue;
        }
        LevelData level;
        if (ReadLevel(directory / entry.get<std::string>(), level, problems)) {
            _levels.push_back(std::move(level));
        }
    }
    CheckSetSize(reader);
    // The count comes from the list and not from _levels, so an index means a place in the list
    // even when some level was refused.
    ReadSkippable(reader, list, static_cast<int>(files->size()));
    return problems.size() == problemsBefore;
}

// Every level's surface and pieces are built when the set is loaded, so the set as a whole
// has bounds too.
void LevelLibrary::CheckSetSize(FieldReader& reader) const {
    // The totals cover the levels that were accepted. Both limits are checked independently and
    // reported by adding lines, which Load notices through the problem count.
    long vertices = 0;
    long pieces = 0;
    for (const LevelData& level : _levels) {
        vertices += SurfaceVertices(level);
        pieces += static_cast<long>(level.enemies.size() + level.friends.size());
    }
    if (vertices > LevelLimits::kMaxSetSurfaceVertices) {
        reader.Fail("levels", "give up to " + std::to_string(vertices) +
                                  " surface vertices together; at most " +
                                  std::to_string(LevelLimits::kMaxSetSurfaceVertices));
    }
    if (pieces > LevelLimits::kMaxSetPieces) {
        reader.Fail("levels", "hold " + std::to_string(pieces) +
                                  " enemies and friends together; at most " +
                                  std::to_string(LevelLimits::kMaxSetPieces));
    }
}

void LevelLibrary::ReadSkippable(FieldReader& reader, const json& list, int count) {
    auto skippable = list.find("skippable");
    if (skippable == list.end()) {
        return;
    }
    // The list may hold no more entries than there are levels. A wrong type or size ends the
    // reading here, whereas a bad single entry below is skipped.
    if (!skippable->is_array() || skippable->size() > static_cast<std::size_t>(count)) {
        reader.Fail("skippable",
                    "must be a list of at most " + std::to_string(count) + " level indexes");
        return;
    }
    for (std::size_t i = 0; i < skippable->size(); ++i) {
        // With 5 levels the accepted indexes are 0 to 3. With a single level the upper bound is
        // -1, so any index is refused and just an empty list passes.
        int index = 0;
        // The last level may not be skipped: a skip is never wrapped, so it would resolve to
        // an index past the end of the set.
        if (!FieldReader::IsWholeNumber((*skippable)[i], 0, count - 2, index)) {
            reader.Fail(FieldReader::Index("skippable", i),
                        "must be a level index from 0 to " + std::to_string(count - 2));
            continue;
        }
        _skippable.push_back(index);
    }
}
