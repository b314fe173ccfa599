/*
 * Turns the "track" object of a level's JSON into a Track and back. Reading goes through a
 * TrackReader: the fields are checked in turn, the first refusal ends the reading, and Take hands
 * back the track or that one message. Points come first because the number of segments follows
 * from them, and the status list is measured against that number. Saving merges the track into the
 * level already on disk, through a temporary file that takes the old one's place.
 */
#include "game/LevelFiles/TrackSerializer.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/CharConv.h"
#include "game/LevelFiles/FieldReader.h"
#include "game/LevelFiles/LevelFile.h"
#include "game/LevelFiles/LevelLimits.h"

using Brevane::TrackBuilder::Track;
using engine::Vec3;
using nlohmann::json;

namespace {

constexpr const char* kTrackKey = "track";
constexpr const char* kPointsKey = "points";
constexpr const char* kAutoKey = "autoControlPoints";
constexpr const char* kLengthKey = "length";
constexpr const char* kStatusKey = "segmentStatus";

// Collects the first refusal; the reading stops at it.
class TrackReader {
public:
    // The field reader is given the refusal list to write into, which is why _refusals is declared
    // ahead of _fields: members are built in declaration order.
    explicit TrackReader(const std::string& file) : _fields(file, _refusals) {}

    FieldReader& fields() { return _fields; }
    void Warn(const std::string& field, const std::string& what) {
        _result.warnings.push_back(_fields.Line(field, what));
    }
    // Moves the result out, so it must be the last call on a reader.
    TrackReadResult Take() {
        if (!_refusals.empty()) {
            _result.error = _refusals.front();
        }
        return std::move(_result);
    }
    TrackReadResult& Result() { return _result; }

    // Appends to the list it is given, so the caller passes an empty one. After a false the list
    // may hold the points read before the bad one.
    bool ReadPoints(const json& track, std::vector<Vec3>& points) {
        const std::string field = FieldReader::Member(kTrackKey, kPointsKey);
        const auto found = track.find(kPointsKey);
        if (found == track.end() || !found->is_array()) {
            return _fields.Fail(field, "must be a list of [x, y, z] points");
        }
        const std::size_t count = found->size();
        // The first test also guards the subtraction: the count is unsigned, so an empty list
        // would wrap to a huge number that happens to divide by 3. Seven points pass, 6 % 3 being
        // 0, and make two segments that share the anchor between them; eight leave a remainder of
        // 1 and are refused.
        if (count < 4 || (count - 1) % 3 != 0) {
            return _fields.Fail(field, "has " + std::to_string(count) +
                                           " points; a track needs 3k + 1 of them (4, 7, 10, ...)");
        }
        if (count > static_cast<std::size_t>(LevelLimits::kMaxTrackPoints)) {
            return _fields.Fail(field, "has " + std::to_string(count) + " points; at most " +
                                           std::to_string(LevelLimits::kMaxTrackPoints) + " (" +
                                           std::to_string(LevelLimits::kMaxTrackSegments) +
                                           " segments)");
        }
        for (std::size_t i = 0; i < count; ++i) {
            const json& entry = (*found)[i];
            const std::string at = FieldReader::Index(field, i);
            if (!entry.is_array() || entry.size() != 3) {
                return _fields.Fail(at, "must be [x, y, z]");
            }
            Vec3 p;
            if (!_fields.Coordinate(entry[0], FieldReader::Index(at, 0), p.x) ||
                !_fields.Coordinate(entry[1], FieldReader::Index(at, 1), p.y) ||
                !_fields.Coordinate(entry[2], FieldReader::Index(at, 2), p.z)) {
                return false;
            }
            points.push_back(p);
        }
        return true;
    }

    // An absent key counts as success and leaves the caller's value alone, so the default is
    // whatever the caller set beforehand; ReadLevelTrack starts from false.
    bool ReadAutoFlag(const json& track, bool& automatic) {
        const auto found = track.find(kAutoKey);
        return found == track.end() ||
               _fields.Boolean(*found, FieldReader::Member(kTrackKey, kAutoKey), automatic);
    }

    bool ReadLength(const json& track, float& length) {
        const auto found = track.find(kLengthKey);
        if (found == track.end()) {
            return true;
        }
        const std::string field = FieldReader::Member(kTrackKey, kLengthKey);
        return _fields.Number(*found, field, length) &&
               (length >= 0.0f || _fields.Fail(field, "must not be negative"));
    }

    // Tells an absent list from an empty one: without the key status stays unset, while [] is a
    // list of no entries and draws the warning.
    bool ReadStatus(const json& track, int segments, std::optional<std::vector<bool>>& status) {
        const auto found = track.find(kStatusKey);
        if (found == track.end()) {
            return true;
        }
        const std::string field = FieldReader::Member(kTrackKey, kStatusKey);
        if (!found->is_array()) {
            return _fields.Fail(field, "must be a list of true/false, one per segment");
        }
        std::vector<bool> entries;
        for (std::size_t i = 0; i < found->size(); ++i) {
            bool enabled = false;
            if (!_fields.Boolean((*found)[i], FieldReader::Index(field, i), enabled)) {
                return false;
            }
            entries.push_back(enabled);
        }
        // Repairable, so it warns and goes on: with 7 points and three entries, 3 is not 2, yet
        // the list is still handed over. ReadLevelTrack asks for the rebuilding that the message
        // speaks of.
        if (entries.size() != static_cast<std::size_t>(segments)) {
            Warn(field, "has " + std::to_string(entries.size()) + " entries for " +
                            std::to_string(segments) +
                            " segments; rebuilt with every segment enabled");
        }
        status = std::move(entries);
        return true;
    }

private:
    std::vector<std::string> _refusals;
    FieldReader _fields;
    TrackReadResult _result;
};

json PointJson(const Vec3& p) {
    return json::array({TrackSerializer::JsonNumber(p.x), TrackSerializer::JsonNumber(p.y),
                        TrackSerializer::JsonNumber(p.z)});
}

}  // namespace

TrackReadResult TrackSerializer::ReadLevelTrack(const json& level, const std::string& file) {
    TrackReader reader(file);
    const json* track = reader.fields().Required(level, kTrackKey, "");
    if (!track) {
        return reader.Take();
    }
    if (!track->is_object()) {
        reader.fields().Fail(kTrackKey, "must be an object");
        return reader.Take();
    }
    if (!reader.fields().OnlyKnownFields(*track, kTrackKey,
                                         {kPointsKey, kAutoKey, kLengthKey, kStatusKey})) {
        return reader.Take();
    }
    std::vector<Vec3> points;
    bool automatic = false;
    float length = 0.0f;
    std::optional<std::vector<bool>> status;
    if (!reader.ReadPoints(*track, points) || !reader.ReadAutoFlag(*track, automatic) ||
        !reader.ReadLength(*track, length)) {
        return reader.Take();
    }
    // Counted before the points are moved away below. ReadPoints has already made sure of at least
    // 4 points, so the result is 1 or more: 10 points give 3.
    const int segments = static_cast<int>((points.size() - 1) / 3);
    if (!reader.ReadStatus(*track, segments, status)) {
        return reader.Take();
    }
    Track loaded = Track::FromSaved(std::move(points), false, length, std::move(status));
    if (loaded.SegmentStatus()) {
        loaded.RebuildSegmentStatus();
    }
    // Switched on as the editor switches it on, so the saved control points are only
    // placeholders: the track's shape follows from its anchors.
    loaded.AutoSetControlPoints(automatic);
    reader.Result().track = std::move(loaded);
    return reader.Take();
}

TrackReadResult TrackSerializer::LoadLevelFile(const std::string& path) {
    json level;
    TrackReadResult result;
    if (!LevelFile::Read(path, level, result.error)) {
        return result;
    }
    return ReadLevelTrack(level, path);
}

json TrackSerializer::ToJson(const Track& track) {
    json points = json::array();
    for (const Vec3& p : track.Points()) {
        points.push_back(PointJson(p));
    }
    // A track without a status list means every segment shown; saving says so explicitly.
    const std::vector<bool> status = track.SegmentStatus().value_or(
        std::vector<bool>(static_cast<std::size_t>(track.SegmentCount()), true));
    // The plain json type sorts its keys, so they are written in alphabetical order and not in the
    // order given here.
    return json{{kPointsKey, std::move(points)},
                {kAutoKey, track.AutoSetControlPoints()},
                {kLengthKey, JsonNumber(track.MeasuredLength())},
                {kStatusKey, status}};
}

std::string TrackSerializer::SaveToLevelFile(const Track& track, const std::string& path) {
    json level = json::object();
    std::error_code ec;
    // An existing level is read first so that its other keys survive, and one that cannot be read
    // is left as it is, with the reason returned. A path with no file starts from an empty object.
    if (std::filesystem::exists(path, ec)) {
        std::string error;
        if (!LevelFile::Read(path, level, error)) {
            return error;
        }
    }
    level[kTrackKey] = ToJson(track);
    // Written beside the file and renamed over it, so a failed write leaves the old level.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, since some systems refuse to move
        // an open file. Flushing first brings out errors held back by buffering, such as a full
        // disk.
        std::ofstream out(temporary, std::ios::trunc);
        out << level.dump(2) << '\n';
        if (!out.flush()) {
            return FieldReader::Shown(path) + ": (file): cannot be written";
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return FieldReader::Shown(path) + ": (file): cannot be replaced";
    }
    return {};
}

double TrackSerializer::JsonNumber(float value) {
    char text[32];
    // For 0.1f the short text is "0.1", which parses to the double 0.1 and converts back to the
    // same float. Widening the float directly would put 0.10000000149011612 in the file.
    const char* written = engine::WriteShortest(text, text + sizeof(text), value);
    double shortest = 0.0;
    engine::ParseNumber(std::string_view(text, static_cast<std::size_t>(written - text)), shortest);
    // Reading the short form through a double can, rarely, round twice onto a neighbour.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}
