/*
 * Checks how animation clips are read from JSON text: the values that come out, and the messages
 * given when input is refused. Well-formed text goes through Parse, and the tests then walk down
 * from clip to track to curve to key, comparing names, paths, tangents and evaluated values.
 * Malformed text goes through the same call and must give an exact error and an empty clip list.
 * Load is tried with a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClipFile.h"

namespace {

using engine::AnimationClip;
using engine::AnimationClipFile;
using Part = AnimationClip::Part;

TEST(AnimationClipFile, ReadsClipsTracksAndKeys) {
    // Walk leaves out node and wrap to show their defaults, while Lose writes both. Walk's
    // position keys have two numbers and its rotation keys four, so one clip covers smoothed and
    // given tangents.
    const std::string text = R"({"clips": [
        {"name": "Walk", "duration": 1.0, "tracks": [
            {"position": {"y": [[0, 0], [0.5, 1], [1, 0]]},
             "rotation": {"z": [[0, -5, 0, 20], [1, 5, 20, 0]]}}]},
        {"name": "Lose", "duration": 0.8, "wrap": "hold", "tracks": [
            {"node": "Body/Head", "scale": {"x": [[0, 1], [0.8, 0.5]]}}]}]})";
    AnimationClipFile::Clips clips;
    std::string error;
    // Stops the test on failure, because the lines below index into clips.
    ASSERT_TRUE(AnimationClipFile::Parse(text, "pawn.json", clips, error)) << error;
    ASSERT_EQ(clips.size(), 2u);

    const AnimationClip& walk = *clips[0];
    EXPECT_EQ(walk.name(), "Walk");
    EXPECT_EQ(walk.wrap(), AnimationClip::Wrap::Loop) << "loop unless told";
    ASSERT_EQ(walk.tracks().size(), 1u);
    const AnimationClip::Track& body = walk.tracks()[0];
    EXPECT_EQ(body.path, "");
    EXPECT_TRUE(body.Moves(Part::Position));
    EXPECT_FALSE(body.Moves(Part::Scale));
    const auto& hop = body[Part::Position][1].keys();
    ASSERT_EQ(hop.size(), 3u);
    // A key without tangents is smoothed through its neighbours, the ends stay flat.
    EXPECT_FLOAT_EQ(hop[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(hop[0].outTangent, 0.0f);
    // Four numbers in a key are time, value, in tangent and out tangent, so [0, -5, 0, 20] keeps
    // its 20 as written, with no smoothing.
    EXPECT_FLOAT_EQ(body[Part::Rotation][2].keys()[0].outTangent, 20.0f);
    // Halfway along a cubic Hermite segment the value is the mean of the ends plus (out - in) *
    // length / 8, here (-5 + 5) / 2 + (20 - 20) * 1 / 8 = 0.
    EXPECT_FLOAT_EQ(body[Part::Rotation][2].Evaluate(0.5f), 0.0f);

    const AnimationClip& lose = *clips[1];
    EXPECT_EQ(lose.wrap(), AnimationClip::Wrap::Hold);
    EXPECT_EQ(lose.tracks()[0].path, "Body/Head");
    EXPECT_FLOAT_EQ(lose.tracks()[0][Part::Scale][0].Evaluate(0.8f), 0.5f);
}

TEST(AnimationClipFile, ASmoothKeyTakesTheSlopeThroughItsNeighbours) {
    AnimationClipFile::Clips clips;
    std::string error;
    ASSERT_TRUE(AnimationClipFile::Parse(
        R"({"clips": [{"name": "Sway", "duration": 2, "tracks": [
            {"rotation": {"y": [[0, 0], [1, 5], [2, 20]]}}]}]})",
        "sway.json", clips, error))
        << error;
    // The slope at the middle key is the rise between its neighbours over the time between them,
    // (20 - 0) / (2 - 0) = 10, on both sides of the key. The segments alone would give 5 and 15.
    const auto& keys = clips[0]->tracks()[0][Part::Rotation][1].keys();
    EXPECT_FLOAT_EQ(keys[1].inTangent, 10.0f);
    EXPECT_FLOAT_EQ(keys[1].outTangent, 10.0f);
}

TEST(AnimationClipFile, ABadFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* note;
        const char* text;
        const char* error;
    };
    // An error reads file name, path to the field, then the reason, with list positions counted
    // from 0: position.y[0][3] is the out tangent of the first key. 1e39 is valid JSON and fits a
    // double, but exceeds the largest 32-bit float, about 3.4e38. An empty track {} is accepted,
    // so cases about other fields can use it as filler.
    const Case cases[] = {
        {"not JSON", "{\"clips\": [", "bad.json: (file): is not valid JSON"},
        {"no clips", "{}", "bad.json: clips: is missing"},
        {"empty clips", R"({"clips": []})", "bad.json: clips: must be a list that is not empty"},
        {"clip without name", R"({"clips": [{"duration": 1, "tracks": [{}]}]})",
         "bad.json: clips[0].name: is missing"},
        {"zero duration", R"({"clips": [{"name": "A", "duration": 0, "tracks": [{}]}]})",
         "bad.json: clips[0].duration: must be more than 0"},
        {"duration as text", R"({"clips": [{"name": "A", "duration": "1", "tracks": [{}]}]})",
         "bad.json: clips[0].duration: must be a number"},
        {"duration beyond a float",
         R"({"clips": [{"name": "A", "duration": 1e39, "tracks": [{}]}]})",
         "bad.json: clips[0].duration: is too large for a 32-bit float"},
        {"tangent beyond a float",
         R"({"clips": [{"name": "A", "duration": 1,
             "tracks": [{"position": {"y": [[0, 1, 0, -1e39]]}}]}]})",
         "bad.json: clips[0].tracks[0].position.y[0][3]: is too large for a 32-bit float"},
        {"unknown wrap",
         R"({"clips": [{"name": "A", "duration": 1, "wrap": "bounce", "tracks": [{}]}]})",
         "bad.json: clips[0].wrap: must be \"loop\" or \"hold\""},
        {"misspelt part",
         R"({"clips": [{"name": "A", "duration": 1, "tracks": [{"positon": {}}]}]})",
         "bad.json: clips[0].tracks[0].positon: is not node, position, rotation or scale"},
        {"unknown axis",
         R"({"clips": [{"name": "A", "duration": 1, "tracks": [{"scale": {"w": [[0, 1]]}}]}]})",
         "bad.json: clips[0].tracks[0].scale.w: is not an axis (x, y or z)"},
        {"key of three numbers",
         R"({"clips": [{"name": "A", "duration": 1,
             "tracks": [{"position": {"y": [[0, 1], [1, 2, 3]]}}]}]})",
         "bad.json: clips[0].tracks[0].position.y[1]: must be [time, value] or [time, value, "
         "inTangent, outTangent]"},
        {"key past the end",
         R"({"clips": [{"name": "A", "duration": 1,
             "tracks": [{"position": {"y": [[0, 1], [1.5, 2]]}}]}]})",
         "bad.json: clips[0].tracks[0].position.y[1][0]: time lies outside the clip (0 to its "
         "duration)"},
        {"clip without tracks", R"({"clips": [{"name": "B", "duration": 1}]})",
         "bad.json: clips[0].tracks: is missing"},
        {"keys out of order in a later clip",
         R"({"clips": [{"name": "B", "duration": 1, "tracks": [{}]}, {"name": "A", "duration": 1,
             "tracks": [{"rotation": {"x": [[0.5, 1], [0.25, 2]]}}]}]})",
         "bad.json: clips[1].tracks[0].rotation.x[1][0]: time must be later than the key before"},
        {"value as text",
         R"({"clips": [{"name": "A", "duration": 1,
             "tracks": [{"position": {"y": [[0, "up"]]}}]}]})",
         "bad.json: clips[0].tracks[0].position.y[0][1]: must be a number"},
        {"same name twice",
         R"({"clips": [{"name": "A", "duration": 1, "tracks": [{}]},
                       {"name": "A", "duration": 1, "tracks": [{}]}]})",
         "bad.json: clips[1].name: names a clip a second time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        AnimationClipFile::Clips clips;
        std::string error;
        EXPECT_FALSE(AnimationClipFile::Parse(c.text, "bad.json", clips, error));
        EXPECT_EQ(error, c.error);
        // Holds even when an earlier clip was fine, as with the unordered keys in clips[1], so a
        // caller gets no half-read list.
        EXPECT_TRUE(clips.empty());
    }
}

TEST(AnimationClipFile, AFileThatCannotBeOpenedIsNamed) {
    AnimationClipFile::Clips clips;
    std::string error;
    EXPECT_FALSE(AnimationClipFile::Load("/nonexistent/knight.json", clips, error));
    // The message carries just the last part of the path, and (file) stands where a field would be
    // named.
    EXPECT_EQ(error, "knight.json: (file): cannot be opened");
}

}  // namespace
