/*
 * Runs the track dump in process and checks the JSON, messages and exit code it gives. The Dump
 * helper catches both output streams, and the tests parse the JSON and compare it with values
 * computed anew from the same level file through TrackSerializer, the Track and the TrackSurface,
 * or with small tracks worked out by hand. The last tests cover input that is refused and input
 * that is repaired with a warning.
 */
#include "support/TempDir.h"
#include "tools/TrackDump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Mesh.h"
#include "game/LevelFiles/PropNames.h"
#include "game/LevelFiles/TrackSerializer.h"
#include "game/TrackBuilder/ProfileShape.h"
#include "game/TrackBuilder/TrackSurface.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::PointInfo;
using Brevane::TrackBuilder::Track;
using engine::Vec3;
using nlohmann::json;
using TrackTestTracks::Bits;

namespace {

const std::string kSampleLevel = std::string(GAMBIT_ASSET_DIR) + "/levels/level_01.json";

struct DumpRun {
    int code;
    std::string out;
    std::string err;
};

// Keeps the JSON and the messages in separate strings, so a test can show that a warning never
// mixes with the data.
DumpRun Dump(const std::string& file, int resolution, float spacing) {
    std::ostringstream out, err;
    const int code = RunTrackDump(file, resolution, spacing, out, err, PropNames::kAll);
    return {code, out.str(), err.str()};
}

float AsFloat(const json& number) {
    // The JSON library holds numbers as doubles. Narrowing must return the very float that was
    // dumped, which works only if the dump writes enough digits.
    return static_cast<float>(number.get<double>());
}

// Compares through Bits, without a tolerance. The size check ends this helper alone; the calling
// test goes on.
void ExpectVector(const json& actual, const Vec3& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), 3u) << what;
    EXPECT_EQ(Bits(AsFloat(actual[0])), Bits(expected.x)) << what;
    EXPECT_EQ(Bits(AsFloat(actual[1])), Bits(expected.y)) << what;
    EXPECT_EQ(Bits(AsFloat(actual[2])), Bits(expected.z)) << what;
}

class TrackDumpTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (_dir / name).string();
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // its path is returned.
        std::ofstream(path) << text;
        return path;
    }

    // GoogleTest builds a new fixture for each test, so files written by one test do not meet
    // those of another.
    TempDir _dir;
};

TEST_F(TrackDumpTest, SampleLevelDumpsItsTrackAsExactFloats) {
    const DumpRun run = Dump(kSampleLevel, 32, 1.0f);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one object, one line";
    const json dump = json::parse(run.out);

    // Loaded a second time, independently of the dump, to give the expected values.
    auto read = TrackSerializer::LoadLevelFile(kSampleLevel);
    ASSERT_TRUE(read) << read.error;
    Track& track = *read.track;
    ASSERT_EQ(dump["segments"], track.SegmentCount());
    ASSERT_EQ(dump["track"]["points"].size(), static_cast<std::size_t>(track.PointCount()));
    for (int i = 0; i < track.PointCount(); ++i) {
        ExpectVector(dump["track"]["points"][static_cast<std::size_t>(i)], track[i], "point");
    }
    EXPECT_EQ(dump["track"]["segmentStatus"],
              json(std::vector<bool>(static_cast<std::size_t>(track.SegmentCount()), true)));

    // Must repeat the 32 given to Dump, since the number of records and table rows depends on the
    // resolution.
    const std::vector<PointInfo> records = track.EvaluateAll(32);
    EXPECT_EQ(Bits(AsFloat(dump["length"])), Bits(track.MeasuredLength()));
    ASSERT_EQ(dump["lut"].size(), track.LUT.size());
    for (std::size_t k = 0; k < track.LUT.size(); ++k) {
        EXPECT_EQ(Bits(AsFloat(dump["lut"][k][0])), Bits(track.LUT[k].Time)) << k;
        EXPECT_EQ(Bits(AsFloat(dump["lut"][k][1])), Bits(track.LUT[k].Distance)) << k;
    }
    ASSERT_EQ(dump["records"].size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const json& r = dump["records"][k];
        EXPECT_EQ(Bits(AsFloat(r["time"])), Bits(records[k].Time)) << k;
        ExpectVector(r["position"], records[k].Position, "position");
        ExpectVector(r["velocity"], records[k].Velocity, "velocity");
        ExpectVector(r["acceleration"], records[k].Acceleration, "acceleration");
        EXPECT_EQ(Bits(AsFloat(r["curvature"])), Bits(records[k].Curvature)) << k;
        EXPECT_EQ(r["enabled"], true);
    }
    // The spacing of 1 matches the one given to Dump; another value would place a different number
    // of points.
    const std::vector<Vec3> points = track.EvaluatePoints(1.0f, 1.0f);
    ASSERT_EQ(dump["points"].size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        ExpectVector(dump["points"][k], points[k], "placed point");
    }
    // The first level is a short teaching run.
    const float length = track.MeasuredLength();
    EXPECT_GT(length, 100.0f);
    EXPECT_LT(length, 250.0f);
}

TEST_F(TrackDumpTest, HiddenSegmentsAndMissingCurvatureAreShown) {
    // Segment 0 climbs straight up (no curvature from above), segment 1 is hidden.
    const std::string file = Write("climb.json", R"({"name": "climb", "track": {
        "points": [[0,0,0],[0,1,0],[0,2,0],[0,3,0],[0,3,1],[0,3,2],[0,3,3]],
        "segmentStatus": [true, false]}})");
    const DumpRun run = Dump(file, 4, 0.5f);
    ASSERT_EQ(run.code, 0) << run.err;
    const json dump = json::parse(run.out);
    EXPECT_EQ(dump["track"]["segmentStatus"], json({true, false}));
    const json& records = dump["records"];
    // At resolution 4 the visible segment gives four records, at times 0, 0.25, 0.5 and 0.75. The
    // hidden one gives just its start, at time 1, and the track's end closes the list at time 2: 4
    // + 1 + 1 = 6. The table checked below does not skip hidden segments, so it has 4 + 4 + 1 = 9
    // rows.
    ASSERT_EQ(records.size(), 6u);
    for (std::size_t k = 0; k < 4; ++k) {
        // Seen from above a vertical climb has no direction, so its curvature is undefined. JSON
        // has no NaN, and null takes its place.
        EXPECT_TRUE(records[k]["curvature"].is_null()) << k;
        EXPECT_EQ(records[k]["enabled"], true);
    }
    // Times count segments: the whole part is the segment's index, and the fraction is the way
    // through it.
    EXPECT_EQ(records[4]["time"], 1.0);
    EXPECT_EQ(records[5]["time"], 2.0);
    EXPECT_EQ(records[5]["position"], json({0.0, 3.0, 3.0}));
    EXPECT_EQ(records[4]["enabled"], false);
    EXPECT_EQ(records[5]["enabled"], false);
    EXPECT_EQ(dump["lut"].size(), 9u) << "four rows a segment and the closing one";
    // Sampled as the builder samples (256 a segment): the start, where the hidden segment
    // begins, and its end, which is the track's.
    EXPECT_EQ(dump["surface"], json({{0.0, 0.0, 0.0}, {0.0, 3.0, 0.0}, {0.0, 3.0, 3.0}}));
    EXPECT_EQ(dump["deckHalfWidth"], 2.0);
}

// The surface the dump reports is the one the builder sweeps: a ring on every centre, and
// every one within the deviation of the track.
TEST_F(TrackDumpTest, TheSurfaceIsTheBuiltRoadsCentreLine) {
    const std::string level = std::string(GAMBIT_ASSET_DIR) + "/levels/level_06.json";
    const DumpRun run = Dump(level, 32, 1.0f);
    ASSERT_EQ(run.code, 0) << run.err;
    const json dump = json::parse(run.out);
    auto read = TrackSerializer::LoadLevelFile(level);
    ASSERT_TRUE(read) << read.error;
    // The settings must equal those the dump builds with, or the number of rings would differ.
    const Brevane::TrackBuilder::TrackBuilderSettings defaults;
    const auto surface = Brevane::TrackBuilder::TrackSurface::Generate(*read.track, defaults);
    const int outline = Brevane::TrackBuilder::ProfileShape::Road().Count();
    // The mesh holds one ring of vertices for each centre, each ring as long as the road's
    // outline, so dividing the vertex count gives the number of rings.
    ASSERT_EQ(dump["surface"].size(),
              static_cast<std::size_t>(surface.mesh()->vertexCount() / outline));
    const auto& vertices = surface.mesh()->vertices();
    for (std::size_t i = 0; i < dump["surface"].size(); ++i) {
        // Ring i fills the vertices from i * outline up to the start of the next ring; with an
        // outline of 10, ring 2 would be vertices 20 to 29. The midpoint of its first and last
        // vertex is the centre, which holds as long as the outline starts and ends at mirrored
        // edges of the road.
        const Vec3 first = vertices[i * static_cast<std::size_t>(outline)];
        const Vec3 last = vertices[(i + 1) * static_cast<std::size_t>(outline) - 1];
        const Vec3 centre = (first + last) * 0.5f;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // A tolerance is needed because the centre is worked back from vertices that were
            // already rounded.
            EXPECT_NEAR(AsFloat(dump["surface"][i][axis]),
                        axis == 0   ? centre.x
                        : axis == 1 ? centre.y
                                    : centre.z,
                        1e-4f)
                << "ring " << i;
        }
        const Vec3 on{AsFloat(dump["surface"][i][0]), AsFloat(dump["surface"][i][1]),
                      AsFloat(dump["surface"][i][2])};
        // Measured against the curve itself, so an error shared by the dump and the mesh would
        // still show. The limit is wider than above because the surface may stray from the track
        // by the builder's deviation.
        EXPECT_LT(Vec3::Distance(read.track->EvaluateNearestPointOnCurve(on, 1024), on), 0.01f)
            << "ring " << i << " stands on the track";
    }
    EXPECT_EQ(dump["deckHalfWidth"], 2.0);
}

TEST_F(TrackDumpTest, BadInputExitsWithTwoAndOneLine) {
    const std::string bad =
        Write("bad.json", R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2]]}})");
    // Straight along z from one end of the coordinate range to the other.
    const std::string wideTrack = Write(
        "wide.json", R"({"track": {"points": [[0,0,-10000],[0,0,-3000],[0,0,3000],[0,0,10000]]}})");
    struct Case {
        const char* what;
        std::string file;
        int resolution;
        float spacing;
        std::string message;
    };
    // The rows with a bad resolution or spacing use the valid sample level, so the option alone is
    // at fault. NaN has a row of its own because it compares false with both ends of a range. In
    // the last row 0.01 is an allowed spacing, but the track is 20000 long: 20000 / 0.01 + 1 =
    // 2000001 points, above the million permitted. Messages give a file's last path part; the
    // folder's path ends in a slash, which leaves that part empty, and the whole path is expected
    // instead.
    const Case cases[] = {
        {"no such file", (_dir / "none.json").string(), 32, 1.0f,
         "none.json: (file): cannot be opened"},
        {"point count", bad, 32, 1.0f,
         "bad.json: track.points: has 3 points; a track needs 3k + 1 of them (4, 7, 10, ...)"},
        {"folder", _dir.path().string() + "/", 32, 1.0f,
         _dir.path().string() + "/: (file): is a folder, not a file"},
        {"resolution 0", kSampleLevel, 0, 1.0f,
         "--resolution must be a whole number from 1 to 1024"},
        {"resolution 10^6", kSampleLevel, 1000000, 1.0f,
         "--resolution must be a whole number from 1 to 1024"},
        {"spacing 0", kSampleLevel, 32, 0.0f, "--spacing must be a number from 0.01 to 10000"},
        {"spacing 1e-6", kSampleLevel, 32, 1e-6f, "--spacing must be a number from 0.01 to 10000"},
        {"spacing 1e-30", kSampleLevel, 32, 1e-30f,
         "--spacing must be a number from 0.01 to 10000"},
        {"spacing NaN", kSampleLevel, 32, std::nanf(""),
         "--spacing must be a number from 0.01 to 10000"},
        {"spacing too fine for the track", wideTrack, 32, 0.01f,
         "--spacing 0.010000 would place up to 2000001 points on this track; at most 1000000"},
    };
    for (const Case& c : cases) {
        const DumpRun run = Dump(c.file, c.resolution, c.spacing);
        EXPECT_EQ(run.code, 2) << c.what;
        // Nothing may reach the output on a refusal, so a reader of the JSON never gets half an
        // object.
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(run.err, c.message + "\n") << c.what;
    }
}

TEST_F(TrackDumpTest, RepairedStatusIsReportedAndTheDumpGoesOn) {
    // Seven points make two segments (3 * 2 + 1), but the status list has one entry.
    const std::string file = Write("short.json", R"({"track": {
        "points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3],[0,0,4],[0,0,5],[0,0,6]],
        "segmentStatus": [false]}})");
    const DumpRun run = Dump(file, 2, 1.0f);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err,
              "warning: short.json: track.segmentStatus: has 1 entries for 2 segments; rebuilt "
              "with every segment enabled\n");
    // The list is replaced as a whole, not padded: the false given for segment 0 is dropped too.
    // The output still parses, as the warning went to the error stream.
    EXPECT_EQ(json::parse(run.out)["track"]["segmentStatus"], json({true, true}));
}

}  // namespace
