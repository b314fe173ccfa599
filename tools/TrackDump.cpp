/*
 * Checks the arguments, reads the level's track and builder settings, and writes what the track
 * code computes from them as one JSON object. The small helpers turn points, table rows and
 * samples into JSON, passing each float through the serializer's own number conversion. Bad input
 * returns 2 before anything is written to `out`, and the number of spaced points is bounded before
 * the track is sampled. The track is measured before the length and the table are read from it.
 */
#include "tools/TrackDump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/LevelFiles/LevelFile.h"
#include "game/LevelFiles/TrackBuilderSerializer.h"
#include "game/LevelFiles/TrackSerializer.h"
#include "game/TrackBuilder/BuiltRoad.h"
#include "game/TrackBuilder/Track.h"

using Brevane::TrackBuilder::BuiltRoad;
using Brevane::TrackBuilder::LUTElement;
using Brevane::TrackBuilder::PointInfo;
using Brevane::TrackBuilder::Track;
using engine::Vec3;
using nlohmann::ordered_json;

namespace {

double Number(float value) {
    return TrackSerializer::JsonNumber(value);
}

ordered_json VectorJson(const Vec3& v) {
    return ordered_json::array({Number(v.x), Number(v.y), Number(v.z)});
}

ordered_json VectorsJson(const std::vector<Vec3>& vectors) {
    // Starts as an array so that an empty input prints `[]`; a default-constructed value would
    // print `null`.
    ordered_json list = ordered_json::array();
    for (const Vec3& v : vectors) {
        list.push_back(VectorJson(v));
    }
    return list;
}

ordered_json TrackAsRead(Track& track) {
    ordered_json status = ordered_json::array();
    for (int i = 0; i < track.SegmentCount(); ++i) {
        status.push_back(track.GetSegmentStatus(i));
    }
    return ordered_json{{"points", VectorsJson(track.Points())}, {"segmentStatus", status}};
}

ordered_json TableJson(const std::vector<LUTElement>& lut) {
    ordered_json rows = ordered_json::array();
    for (const LUTElement& row : lut) {
        rows.push_back(ordered_json::array({Number(row.Time), Number(row.Distance)}));
    }
    return rows;
}

ordered_json RecordsJson(const std::vector<PointInfo>& records) {
    ordered_json list = ordered_json::array();
    for (const PointInfo& r : records) {
        // JSON has no NaN, so a NaN curvature is written as null, which is what an empty
        // `ordered_json()` holds.
        list.push_back(
            ordered_json{{"time", Number(r.Time)},
                         {"position", VectorJson(r.Position)},
                         {"velocity", VectorJson(r.Velocity)},
                         {"acceleration", VectorJson(r.Acceleration)},
                         {"curvature", std::isnan(r.Curvature) ? ordered_json()
                                                               : ordered_json(Number(r.Curvature))},
                         {"enabled", r.Enabled}});
    }
    return list;
}

// A spacing the track itself bounds: an empty string when it is fine. (The resolution needs
// no such check: the most segments a track has times kMaxDumpResolution stays within
// LevelLimits::kMaxTrackSamples.)
std::string OutputTooLarge(const Track& track, float spacing) {
    // One point at the start plus one per `spacing`: a polygon 100 units long at spacing 0.5 gives
    // 201. A count equal to the limit still passes.
    const double points = static_cast<double>(track.ControlPolygonLength()) / spacing + 1.0;
    if (points > static_cast<double>(kMaxDumpPoints)) {
        return "--spacing " + std::to_string(spacing) + " would place up to " +
               std::to_string(static_cast<long long>(points)) + " points on this track; at most " +
               std::to_string(kMaxDumpPoints);
    }
    return {};
}

}  // namespace

int RunTrackDump(const std::string& levelFile, int resolution, float spacing, std::ostream& out,
                 std::ostream& err, std::span<const std::string_view> prefabNames) {
    if (resolution < 1 || resolution > kMaxDumpResolution) {
        err << "--resolution must be a whole number " << LevelLimits::Range(1, kMaxDumpResolution)
            << '\n';
        return 2;
    }
    // Written as a negated range so that NaN is refused too: both comparisons are false for NaN,
    // whereas testing for "below the minimum or above the maximum" would let it through.
    if (!(spacing >= kMinDumpSpacing && spacing <= kMaxDumpSpacing)) {
        err << "--spacing must be a number " << LevelLimits::Range(kMinDumpSpacing, kMaxDumpSpacing)
            << '\n';
        return 2;
    }
    nlohmann::json level;
    std::string unreadable;
    if (!LevelFile::Read(levelFile, level, unreadable)) {
        err << unreadable << '\n';
        return 2;
    }
    TrackReadResult read = TrackSerializer::ReadLevelTrack(level, levelFile);
    // Printed before the failure check, so warnings gathered ahead of an error still come out.
    for (const std::string& warning : read.warnings) {
        err << "warning: " << warning << '\n';
    }
    if (!read) {
        err << read.error << '\n';
        return 2;
    }
    const TrackBuilderReadResult surface =
        TrackBuilderSerializer::ReadLevelSettings(level, levelFile, prefabNames);
    if (!surface) {
        err << surface.error << '\n';
        return 2;
    }
    Track& track = *read.track;
    // Has to come before `EvaluatePoints`, whose output grows as `spacing` shrinks.
    if (const std::string tooLarge = OutputTooLarge(track, spacing); !tooLarge.empty()) {
        err << tooLarge << '\n';
        return 2;
    }
    // Keys print in the order they are assigned below, because `ordered_json` keeps insertion
    // order.
    ordered_json dump;
    dump["track"] = TrackAsRead(track);
    dump["segments"] = track.SegmentCount();
    // Measures at the requested `resolution`; the length and the table read below are the result
    // of this call, so it must stay ahead of them.
    track.EvaluateParameters(resolution, true);
    dump["length"] = Number(track.MeasuredLength());
    dump["lut"] = TableJson(track.LUT);
    dump["records"] = RecordsJson(track.EvaluateAll(resolution));
    dump["points"] = VectorsJson(track.EvaluatePoints(spacing, 1.0f));
    const BuiltRoad road = BuiltRoad::Of(track, *surface.settings);
    ordered_json centres = ordered_json::array();
    for (const PointInfo& section : road.Sections()) {
        centres.push_back(VectorJson(section.Position));
    }
    dump["surface"] = std::move(centres);
    dump["deckHalfWidth"] = Number(road.DeckHalfWidth());
    out << dump.dump() << '\n';
    return 0;
}
