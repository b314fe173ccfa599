/*
 * Loads a level's track, evaluates it and writes the results as a single line of JSON. Arguments
 * are checked before the file is read, and warnings and errors go to the error stream, so the
 * output stream gets nothing unless the load succeeds. The result is 0 on success and 2 for a bad
 * argument or a failed load. The ordered JSON type keeps keys in the order they are added.
 */
#include "game/TrackBuilder/TrackDump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackSerializer.h"

namespace Brevane::TrackBuilder {

using engine::Vec3;
using nlohmann::ordered_json;

namespace {

// Floats in the dump pass through the serializer's own conversion, so both turn them into JSON
// numbers the same way.
double Number(float value) {
    return TrackSerializer::JsonNumber(value);
}

ordered_json VectorJson(const Vec3& v) {
    return ordered_json::array({Number(v.x), Number(v.y), Number(v.z)});
}

ordered_json VectorsJson(const std::vector<Vec3>& vectors) {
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
        // JSON has no NaN, so a NaN curvature becomes null; the key stays, and each record has the
        // same six keys.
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

}  // namespace

int RunTrackDump(const std::string& levelFile, int resolution, float spacing, std::ostream& out,
                 std::ostream& err) {
    if (resolution < 1) {
        err << "--resolution must be a whole number of at least 1\n";
        return 2;
    }
    // The negated comparison also rejects NaN, which compares false with everything; infinity
    // needs the separate test.
    if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
        err << "--spacing must be a number greater than 0\n";
        return 2;
    }
    TrackReadResult read = TrackSerializer::LoadLevelFile(levelFile);
    // Warnings are printed before the result is tested, so a failed load shows them too.
    for (const std::string& warning : read.warnings) {
        err << "warning: " << warning << '\n';
    }
    if (!read) {
        err << read.error << '\n';
        return 2;
    }
    Track& track = *read.track;
    ordered_json dump;
    // Taken before the evaluation below, so it holds the track as loaded.
    dump["track"] = TrackAsRead(track);
    dump["segments"] = track.SegmentCount();
    // Builds the arc-length table, so it has to run before the length and the table are read.
    track.EvaluateParameters(resolution, true);
    dump["length"] = Number(track.MeasuredLength());
    dump["lut"] = TableJson(track.LUT);
    dump["records"] = RecordsJson(track.EvaluateAll(resolution));
    // The same call TrackDistribute::Place uses to set out its copies.
    dump["points"] = VectorsJson(track.EvaluatePoints(spacing, 1.0f));
    out << dump.dump() << '\n';
    return 0;
}

}  // namespace Brevane::TrackBuilder
