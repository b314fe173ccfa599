/*
 * Checks how a track travels to JSON and back, both as an in-memory level object and as a level
 * file on disk. The fixture supplies a scratch folder, a track that is hard to store exactly and a
 * field-by-field comparison. Most tests build a level, read it, assert that the read succeeded and
 * only then look at the track inside the result. Refusals are checked by their exact text, which
 * runs file name, field, problem. Table-driven tests use EXPECT in their loops, so one failing row
 * does not hide the rows after it.
 */
#include "game/LevelFiles/TrackSerializer.h"

#include "game/LevelFiles/LevelLimits.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::Track;
using engine::Vec3;
using nlohmann::json;
using TrackTestTracks::Bits;

namespace {

// A scratch folder per test, removed afterwards.
class TrackSerializerTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (_dir / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(PathOf(name)) << text;
        return PathOf(name);
    }
    // A file that cannot be opened gives an empty string, not a failure.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A track with awkward floats, a hidden segment and a measured length.
    static Track Awkward() {
        Track track = TrackTestTracks::Random(3, 99);
        // One third has no finite decimal form and 1e-7f needs an exponent or many zeros, so
        // rounding on the way to text would show up in the bit comparison.
        track.MovePoint(4, Vec3(0.1f, 1.0f / 3.0f, 1e-7f));
        track.ToggleSegmentStatus(1);
        // Measured last, so that the length belongs to the shape after the point was moved.
        track.EvaluateParameters(32, true);
        return track;
    }

    // ASSERT leaves only this helper, not the calling test. It is still needed here: without it a
    // shorter expected track would be indexed past its end.
    static void ExpectSameTrack(const Track& actual, const Track& expected) {
        ASSERT_EQ(actual.PointCount(), expected.PointCount());
        for (int i = 0; i < actual.PointCount(); ++i) {
            EXPECT_EQ(Bits(actual[i].x), Bits(expected[i].x)) << i;
            EXPECT_EQ(Bits(actual[i].y), Bits(expected[i].y)) << i;
            EXPECT_EQ(Bits(actual[i].z), Bits(expected[i].z)) << i;
        }
        EXPECT_EQ(actual.AutoSetControlPoints(), expected.AutoSetControlPoints());
        EXPECT_EQ(Bits(actual.MeasuredLength()), Bits(expected.MeasuredLength()));
        // The status may have no value at all, so this also tells a track without a status list
        // from one whose list is all true.
        EXPECT_EQ(actual.SegmentStatus(), expected.SegmentStatus());
    }

    TempDir _dir;
};

TEST_F(TrackSerializerTest, LevelTrackRoundTripsBitForBit) {
    Track track = Awkward();
    // Switching the flag on places the control points anew from the anchors, which makes the
    // length measured in Awkward stale. Hence the second evaluation before saving.
    track.AutoSetControlPoints(true);
    track.EvaluateParameters(32, true);
    // Going through dump and parse makes the numbers pass through their printed form. Handing over
    // the JSON object directly would leave the text conversion untested.
    const json level =
        json::parse(json{{"name", "Level 9"}, {"track", TrackSerializer::ToJson(track)}}.dump());
    const auto read = TrackSerializer::ReadLevelTrack(level, "level_09.json");
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(read.warnings.empty());
    ExpectSameTrack(*read.track, track);
    EXPECT_TRUE(read.track->LUT.empty()) << "the table is not saved";
}

// With the flag on the saved control points are placeholders: the loaded track places them
// from its anchors as the editor does when the flag is switched on.
TEST_F(TrackSerializerTest, AutomaticControlPointsArePlacedFromTheAnchorsOnLoad) {
    const std::vector<Vec3> anchors{{0, 0, 0}, {0, 0, 18}, {4, 0, 40}, {-3, 0, 60}};
    // Points are laid out as anchor, control, control, anchor and so on. The four anchors become 1
    // + 3 * 3 = 10 points, with anchors at indices 0, 3, 6 and 9 and zero vectors between them.
    std::vector<Vec3> placeholders{anchors[0]};
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        placeholders.insert(placeholders.end(), {Vec3(), Vec3(), anchors[i]});
    }
    Track edited = TrackTestTracks::FromPoints(placeholders);
    // This track is the reference: its control points come from the switch itself, so the loader
    // has to arrive at the same positions.
    edited.AutoSetControlPoints(true);
    json points = json::array();
    for (const Vec3& p : placeholders) {
        points.push_back({p.x, p.y, p.z});
    }
    // The same points are loaded with the flag both ways. With it on, the zero control points must
    // be replaced; with it off they are real data and must stay exactly as written.
    for (bool automatic : {true, false}) {
        const json level = {{"name", "Level 9"},
                            {"track", {{"points", points}, {"autoControlPoints", automatic}}}};
        const auto read = TrackSerializer::ReadLevelTrack(level, "level_09.json");
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.track->AutoSetControlPoints(), automatic);
        EXPECT_EQ(read.track->Points(), automatic ? edited.Points() : placeholders) << automatic;
    }
}

TEST_F(TrackSerializerTest, SavingKeepsTheLevelsOtherKeys) {
    // The file starts with a four-point track, which differs from the one saved below, so a save
    // that left the old track in place would fail the comparison.
    const std::string path = Write("level_02.json", R"({"name": "Level 2", "boss": {"level": 12},
        "track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}})");
    const Track track = Awkward();
    // The save reports by text: an empty string means success, anything else is the error.
    ASSERT_EQ(TrackSerializer::SaveToLevelFile(track, path), "");
    const json saved = json::parse(Read(path));
    EXPECT_EQ(saved["name"], "Level 2");
    EXPECT_EQ(saved["boss"]["level"], 12);
    const auto read = TrackSerializer::LoadLevelFile(path);
    ASSERT_TRUE(read) << read.error;
    ExpectSameTrack(*read.track, track);
    // A successful save may leave no file with the .tmp suffix beside the level.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(TrackSerializerTest, SavingRefusesToOverwriteAFileItCannotRead) {
    const std::string path = Write("level_03.json", "{ not json");
    // The file is read before it is written, because its other keys have to be kept. When that
    // read fails the save stops, and the bytes on disk must stay as they were. "(file)" takes the
    // place of a field name when the trouble is with the file as a whole.
    const std::string error = TrackSerializer::SaveToLevelFile(Track(Vec3{}), path);
    EXPECT_EQ(error, "level_03.json: (file): is not valid JSON");
    EXPECT_EQ(Read(path), "{ not json");
}

TEST_F(TrackSerializerTest, OlderTracksWithoutStatusOrFlagsLoadWithEverySegmentShown) {
    // Seven points make (7 - 1) / 3 = 2 segments, so the status is asked for indices 0 and 1.
    const json level = json::parse(R"({"track": {"points":
        [[0,0,0],[0,0,1],[0,0,2],[0,0,3],[0,0,4],[0,0,5],[0,0,6]]}})");
    auto read = TrackSerializer::ReadLevelTrack(level, "old.json");
    ASSERT_TRUE(read) << read.error;
    Track& track = *read.track;
    // The absent list stays absent after loading; it is the per-segment query that answers true.
    // An absent length likewise reads as 0.
    EXPECT_FALSE(track.SegmentStatus().has_value());
    EXPECT_TRUE(track.GetSegmentStatus(0));
    EXPECT_TRUE(track.GetSegmentStatus(1));
    EXPECT_FALSE(track.AutoSetControlPoints());
    EXPECT_EQ(track.MeasuredLength(), 0.0f);
}

TEST_F(TrackSerializerTest, StatusOfTheWrongLengthIsRebuiltWithAWarning) {
    const json level = json::parse(R"({"track": {"points":
        [[0,0,0],[0,0,1],[0,0,2],[0,0,3],[0,0,4],[0,0,5],[0,0,6]],
        "segmentStatus": [false]}})");
    // Only the last part of the path appears in messages: "levels/level_04.json" is reported as
    // "level_04.json".
    const auto read = TrackSerializer::ReadLevelTrack(level, "levels/level_04.json");
    ASSERT_TRUE(read) << read.error;
    // The single false is thrown away, not kept and padded, so the first segment comes back
    // enabled. A list of the wrong length is a warning, while a wrong type in it refuses the
    // track.
    EXPECT_EQ(read.track->SegmentStatus(), (std::vector<bool>{true, true}));
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0],
              "level_04.json: track.segmentStatus: has 1 entries for 2 segments; rebuilt with "
              "every segment enabled");
}

TEST_F(TrackSerializerTest, MalformedTrackIsRefusedNamingFileAndField) {
    struct Case {
        const char* level;
        const char* message;  // after "bad.json: "
    };
    // Some rows sit just beside a rule. One point fits 3k + 1 with k = 0 and is still refused,
    // since a track needs at least one segment. 1e39 is above the largest float, about 3.4e38, and
    // gets the float message; 3e38 fits a float and is caught by the range of 10000 instead.
    // Indices in messages count from 0, so "points[1][2]" is the z of the second point.
    const Case cases[] = {
        {R"({"name": "x"})", "track: is missing"},
        {R"({"track": [1, 2]})", "track: must be an object"},
        {R"({"track": {}})", "track.points: must be a list of [x, y, z] points"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3],[0,0,4]]}})",
         "track.points: has 5 points; a track needs 3k + 1 of them (4, 7, 10, ...)"},
        {R"({"track": {"points": [[0,0,0]]}})",
         "track.points: has 1 points; a track needs 3k + 1 of them (4, 7, 10, ...)"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0],[0,0,3]]}})",
         "track.points[2]: must be [x, y, z]"},
        {R"({"track": {"points": [[0,0,0],[0,0,"1"],[0,0,2],[0,0,3]]}})",
         "track.points[1][2]: must be a number"},
        {R"({"track": {"points": [[0,0,0],[0,null,1],[0,0,2],[0,0,3]]}})",
         "track.points[1][1]: must be a number"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[1e39,0,3]]}})",
         "track.points[3][0]: is too large for a 32-bit float"},
        // Finite but huge: the length and the table would overflow to infinity.
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[3e38,0,3]]}})",
         "track.points[3][0]: must be a number from -10000 to 10000"},
        {R"({"track": {"points": [[0,0,0],[0,-10000.5,1],[0,0,2],[0,0,3]]}})",
         "track.points[1][1]: must be a number from -10000 to 10000"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "autoControlPoints": 1}})",
         "track.autoControlPoints: must be true or false"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "length": "far"}})",
         "track.length: must be a number"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "length": -2}})",
         "track.length: must not be negative"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "segmentStatus": true}})",
         "track.segmentStatus: must be a list of true/false, one per segment"},
        {R"({"track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "segmentStatus": [0]}})",
         "track.segmentStatus[0]: must be true or false"},
    };
    for (const Case& c : cases) {
        // Each row is valid JSON, because parse throws on bad syntax. What is wrong lies in the
        // content, which ReadLevelTrack must report without throwing.
        const auto read = TrackSerializer::ReadLevelTrack(json::parse(c.level), "dir/bad.json");
        EXPECT_FALSE(read) << c.level;
        EXPECT_EQ(read.error, std::string("bad.json: ") + c.message) << c.level;
    }
}

TEST_F(TrackSerializerTest, TracksUpToTheSegmentLimitLoadAndLongerOnesAreRefused) {
    // The limit and one above it: 256 segments need 3 * 256 + 1 = 769 points, 257 need 772.
    for (int segments : {256, 257}) {
        json points = json::array();
        for (int i = 0; i <= 3 * segments; ++i) {
            // The largest coordinate is 771, well inside the allowed range of 10000, so only the
            // number of points can cause a refusal.
            points.push_back({0, 0, i});
        }
        const auto read =
            TrackSerializer::ReadLevelTrack({{"track", {{"points", points}}}}, "t.json");
        if (segments == 256) {
            EXPECT_TRUE(read) << read.error;
        } else {
            EXPECT_EQ(read.error,
                      "t.json: track.points: has 772 points; at most 769 (256 segments)");
        }
    }
}

TEST_F(TrackSerializerTest, UnreadableFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        const char* error;
    };
    const Case cases[] = {
        {"missing.json", nullptr, "missing.json: (file): cannot be opened"},
        {"broken.json", "{\"track\": ", "broken.json: (file): is not valid JSON"},
        {"list.json", "[1, 2, 3]", "list.json: (file): must hold a JSON object"},
        {"deep.json",
         "{\"track\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
         "deep.json: (file): nests deeper than 32 levels"},
        {"big.json", nullptr, "big.json: (file): is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // One byte over the limit. Spaces alone are not valid JSON either, so the expected message
        // also shows that the size is checked before the text is parsed.
        const std::string big(LevelLimits::kMaxFileBytes + 1, ' ');
        // A row with text is written as it is. Of the rows without text, big.json gets the filler
        // and the other one only a path where no file exists. The name is turned into a
        // std::string because == on two char pointers would compare addresses.
        const std::string path = c.text                              ? Write(c.name, c.text)
                                 : std::string(c.name) == "big.json" ? Write(c.name, big)
                                                                     : PathOf(c.name);
        const auto read = TrackSerializer::LoadLevelFile(path);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST_F(TrackSerializerTest, NumbersAreShortAndReadBackAsTheSameFloat) {
    // Edge cases of the format: a fraction without an exact binary form, negative zero, whose sign
    // plain == would not notice, the smallest and largest magnitudes, and 16777217, which is 2^24
    // + 1 and already becomes 16777216 as a float literal.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            123.456f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            16777217.0f};
    for (float value : values) {
        const std::string text = json(TrackSerializer::JsonNumber(value)).dump();
        // The text is read as a double and then narrowed, as JSON numbers are, so the printed
        // digits must lead back to the same float through both steps.
        EXPECT_EQ(Bits(static_cast<float>(json::parse(text).get<double>())), Bits(value)) << text;
    }
    // Widening 0.1f straight to double would print 0.10000000149011612; the short form shows that
    // the digits are chosen for float precision.
    EXPECT_EQ(json(TrackSerializer::JsonNumber(0.1f)).dump(), "0.1");
}

}  // namespace
