/*
 * Checks how the "trackBuilder" part of a level's JSON becomes builder settings. ReadLevelSettings
 * takes the parsed level, the file path used in messages and, optionally, the object names a level
 * may use; its result tests true and holds settings, or tests false and holds one error line. The
 * tests cover full and absent settings, a long table of refusals with their exact wording, placed
 * objects, and the limit on outline points. A change to a range, a default or a message in the
 * reader has to be matched here.
 */
#include "game/LevelFiles/TrackBuilderSerializer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"

using Brevane::TrackBuilder::MaterialViz;
using Brevane::TrackBuilder::ProfileShape;
using nlohmann::json;

namespace {
// The object names the reader is told a level may use.
constexpr std::string_view kPrefabNames[] = {"gate", "arch", "posts"};
}  // namespace

TEST(TrackBuilderSerializerTest, ReadsEveryField) {
    const json level = json::parse(R"({
        "name": "Level 1",
        "trackBuilder": {
            "minimumCurvature": 0.02,
            "minimumSpacing": 1.5,
            "evaluationResolution": 64,
            "uvInterval": 4,
            "visualization": "Normal",
            "profiles": [
                {"points": [[-2, 0], [2, 0]], "uv": [0, 1], "color": [0.2, 0.4, 0.6]},
                null,
                {"points": [[-1, 0.5], [0, 0], [1, 0.5]], "uv": [0, 0.5, 1, 7],
                 "color": [1, 0, 0, 0.5], "shader": "Unlit/Color"},
                "road"
            ]
        }
    })");
    // No object names are passed, which is fine as long as the level places no objects. The "name"
    // beside "trackBuilder" is not refused as unknown: only keys inside the settings are checked
    // here.
    const auto read = TrackBuilderSerializer::ReadLevelSettings(level, "/levels/level_01.json");
    ASSERT_TRUE(read) << read.error;
    const auto& s = *read.settings;
    EXPECT_FLOAT_EQ(s.MinimumCurvature, 0.02f);
    EXPECT_FLOAT_EQ(s.MinimumSpacing, 1.5f);
    // The JSON key is evaluationResolution while the settings member is EvaluationResoluton. The
    // member's spelling is refused as a key in the table of refusals below, so the two must not be
    // mixed up.
    EXPECT_EQ(s.EvaluationResoluton, 64);
    EXPECT_FLOAT_EQ(s.UVInterval, 4.0f);
    EXPECT_EQ(s.Visualization, MaterialViz::Normal);
    ASSERT_EQ(s.Profiles.size(), 4u);
    // A null outline keeps its place in the list as a null pointer, so the outlines after it keep
    // their index. Code that walks Profiles has to expect such gaps.
    EXPECT_EQ(s.Profiles[1], nullptr);
    ASSERT_NE(s.Profiles[0], nullptr);
    EXPECT_EQ(s.Profiles[0]->Points, (std::vector<engine::Vec2>{{-2, 0}, {2, 0}}));
    // An outline that names no shader gets "Standard", and a color of three numbers gets an alpha
    // of 1.
    EXPECT_EQ(s.Profiles[0]->Material->shader().name(), "Standard");
    EXPECT_EQ(s.Profiles[0]->Material->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    ASSERT_NE(s.Profiles[2], nullptr);
    EXPECT_EQ(s.Profiles[2]->Count(), 3);
    // The uv list may be longer than the points: three points come with four values here, and the
    // extra 7 is kept. A list shorter than the points is refused.
    EXPECT_EQ(s.Profiles[2]->UV.size(), 4u);
    EXPECT_EQ(s.Profiles[2]->Material->shader().name(), "Unlit/Color");
    EXPECT_EQ(s.Profiles[2]->Material->color(), engine::Color(1, 0, 0, 0.5f));
    ASSERT_NE(s.Profiles[3], nullptr);
    // The word "road" stands for the built-in outline, which comes with a material although the
    // level gives none.
    EXPECT_EQ(s.Profiles[3]->Points, ProfileShape::Road().Points);
    ASSERT_NE(s.Profiles[3]->Material, nullptr);
    // Each outline has a material of its own, so tinting one leaves the others alone.
    EXPECT_NE(s.Profiles[0]->Material, s.Profiles[2]->Material);
}

TEST(TrackBuilderSerializerTest, AbsentSettingsKeepTheBuilderDefaults) {
    // A level without the section and one with an empty section must read alike, so both go
    // through the same checks.
    for (const char* text : {R"({"name": "x"})", R"({"trackBuilder": {}})"}) {
        SCOPED_TRACE(text);
        const auto read = TrackBuilderSerializer::ReadLevelSettings(json::parse(text), "a.json");
        ASSERT_TRUE(read) << read.error;
        EXPECT_FLOAT_EQ(read.settings->MinimumCurvature, 0.01f);
        EXPECT_FLOAT_EQ(read.settings->MinimumSpacing, 2.0f);
        EXPECT_EQ(read.settings->EvaluationResoluton, 256);
        EXPECT_FLOAT_EQ(read.settings->UVInterval, 10.0f);
        EXPECT_EQ(read.settings->Visualization, MaterialViz::None);
        EXPECT_TRUE(read.settings->Profiles.empty());
    }
}

TEST(TrackBuilderSerializerTest, RefusalsNameTheFileAndTheField) {
    struct Case {
        const char* trackBuilder;  // the value under "trackBuilder"
        const char* error;
    };
    // A value of the wrong type is told only the type it needs, while a number outside the range
    // is told the range. The float limit is tested before the range: 1e39 is "too large for a
    // 32-bit float", but 1e30 still fits a float and gets the range message. Null outlines count
    // towards the limit of 16. An attachment index is held only to 1 to 256 here, since the reader
    // is not given the track's anchors; LevelLibrary's tests cover the bound set by the track.
    const Case cases[] = {
        {R"([])", "level_02.json: trackBuilder: must be an object"},
        {R"({"evaluationResoluton": 8})",
         "level_02.json: trackBuilder.evaluationResoluton: is not a known field"},
        {R"({"minimumCurvature": -0.1})",
         "level_02.json: trackBuilder.minimumCurvature: must be a number from 0 to 1e+06"},
        {R"({"minimumSpacing": "2"})",
         "level_02.json: trackBuilder.minimumSpacing: must be a number"},
        {R"({"uvInterval": 0})",
         "level_02.json: trackBuilder.uvInterval: must be a number from 0.001 to 10000"},
        {R"({"uvInterval": 1e39})",
         "level_02.json: trackBuilder.uvInterval: is too large for a 32-bit float"},
        {R"({"evaluationResolution": 0})",
         "level_02.json: trackBuilder.evaluationResolution: must be a whole number from 1 to 4096"},
        {R"({"evaluationResolution": 2.5})",
         "level_02.json: trackBuilder.evaluationResolution: must be a whole number from 1 to 4096"},
        {R"({"visualization": "Wireframe"})",
         "level_02.json: trackBuilder.visualization: must be \"None\", \"UV\", \"Normal\" or "
         "\"Checker\""},
        {R"({"profiles": {}})", "level_02.json: trackBuilder.profiles: must be a list of outlines"},
        {R"({"profiles": ["kerb"]})",
         "level_02.json: trackBuilder.profiles[0]: must be an outline object, \"road\" or null"},
        {R"({"profiles": [3]})",
         "level_02.json: trackBuilder.profiles[0]: must be an outline object, \"road\" or null"},
        {R"({"profiles": [{"points": [[0, 0]], "uv": [0]}]})",
         "level_02.json: trackBuilder.profiles[0].points: must be a list of at least 2 [x, y] "
         "points"},
        {R"({"profiles": [null, {"points": [[0, 0], [1]], "uv": [0, 1]}]})",
         "level_02.json: trackBuilder.profiles[1].points[1]: must be [x, y]"},
        {R"({"profiles": [{"points": [[0, 0], [1, "a"]], "uv": [0, 1]}]})",
         "level_02.json: trackBuilder.profiles[0].points[1][1]: must be a number"},
        {R"({"profiles": [{"points": [[0, 0], [1, 0], [2, 0]], "uv": [0, 1]}]})",
         "level_02.json: trackBuilder.profiles[0].uv: must be a list of 3 numbers, one u per "
         "point"},
        {R"({"profiles": [{"points": [[0, 0], [1, 0]], "uv": [0, 1], "color": [1, 2, 0]}]})",
         "level_02.json: trackBuilder.profiles[0].color[1]: must be a number from 0 to 1"},
        {R"({"profiles": [{"points": [[0, 0], [1, 0]], "uv": [0, 1], "color": [1, 1]}]})",
         "level_02.json: trackBuilder.profiles[0].color: must be [r, g, b] or [r, g, b, a]"},
        {R"({"profiles": [{"points": [[0, 0], [1, 0]], "uv": [0, 1], "shader": "Glass"}]})",
         "level_02.json: trackBuilder.profiles[0].shader: must name a built-in shader"},
        {R"({"profiles": [{"points": [[0, 0], [1, 0]], "uv": [0, 1], "colour": [1, 1, 1]}]})",
         "level_02.json: trackBuilder.profiles[0].colour: is not a known field"},
        {R"({"startPrefab": "tower"})",
         "level_02.json: trackBuilder.startPrefab: must be one of \"gate\", \"arch\", \"posts\""},
        {R"({"endingPrefab": 3})",
         "level_02.json: trackBuilder.endingPrefab: must be one of \"gate\", \"arch\", "
         "\"posts\""},
        {R"({"hiddenSegmentEndPrefab": "Gate"})",
         "level_02.json: trackBuilder.hiddenSegmentEndPrefab: must be one of \"gate\", "
         "\"arch\", "
         "\"posts\""},
        {R"({"distributors": {"prefab": "posts"}})",
         "level_02.json: trackBuilder.distributors: must be a list of objects"},
        {R"({"distributors": ["posts"]})",
         "level_02.json: trackBuilder.distributors[0]: must be an object"},
        {R"({"distributors": [{"spacing": 3}]})",
         "level_02.json: trackBuilder.distributors[0].prefab: is missing"},
        {R"({"distributors": [{"prefab": "posts"}, {"prefab": "post"}]})",
         "level_02.json: trackBuilder.distributors[1].prefab: must be one of \"gate\", "
         "\"arch\", "
         "\"posts\""},
        {R"({"distributors": [{"prefab": "posts", "spacing": 0}]})",
         "level_02.json: trackBuilder.distributors[0].spacing: must be a number from 1 to "
         "10000"},
        {R"({"distributors": [{"prefab": "posts", "spacing": 0.5}]})",
         "level_02.json: trackBuilder.distributors[0].spacing: must be a number from 1 to "
         "10000"},
        {R"({"distributors": [{"prefab": "posts", "Spacing": 2}]})",
         "level_02.json: trackBuilder.distributors[0].Spacing: is not a known field"},
        {R"({"attachments": [{"objectPrefab": "gate", "index": 0}]})",
         "level_02.json: trackBuilder.attachments[0].index: must be a whole number from 1 to "
         "256"},
        {R"({"attachments": [{"objectPrefab": "gate", "index": 1.5}]})",
         "level_02.json: trackBuilder.attachments[0].index: must be a whole number from 1 to "
         "256"},
        {R"({"attachments": [{"index": 2}]})",
         "level_02.json: trackBuilder.attachments[0].objectPrefab: is missing"},
        // Bounds: an allocation of INT_MAX samples, a texture repeat too small to compute, an
        // outline far outside the world.
        {R"({"evaluationResolution": 4097})",
         "level_02.json: trackBuilder.evaluationResolution: must be a whole number from 1 to 4096"},
        {R"({"evaluationResolution": 2147483647})",
         "level_02.json: trackBuilder.evaluationResolution: must be a whole number from 1 to 4096"},
        {R"({"uvInterval": 1e-30})",
         "level_02.json: trackBuilder.uvInterval: must be a number from 0.001 to 10000"},
        {R"({"minimumSpacing": 1e30})",
         "level_02.json: trackBuilder.minimumSpacing: must be a number from 0 to 10000"},
        {R"({"profiles": [{"points": [[0, 0], [1e20, 0]], "uv": [0, 1]}]})",
         "level_02.json: trackBuilder.profiles[0].points[1][0]: must be a number from -10000 to "
         "10000"},
        {R"({"profiles": [{"points": [[0, 0], [1, 0]], "uv": [0, 1e9]}]})",
         "level_02.json: trackBuilder.profiles[0].uv[1]: must be a number from -10000 to 10000"},
        {R"({"profiles": [null, null, null, null, null, null, null, null, null, null, null, null,
                          null, null, null, null, null]})",
         "level_02.json: trackBuilder.profiles: has 17 outlines; at most 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trackBuilder);
        json level;
        // The case text is only the value of the section, so it can also be something other than
        // an object, such as the empty list of the first case.
        level["trackBuilder"] = json::parse(c.trackBuilder);
        const auto read =
            TrackBuilderSerializer::ReadLevelSettings(level, "levels/level_02.json", kPrefabNames);
        EXPECT_FALSE(read);
        // The whole line is compared, so a case fails if the reader meets another fault first.
        // Each text should therefore hold a single mistake.
        EXPECT_EQ(read.error, c.error);
    }
}

// Neighbouring settings name different objects, so swapping start and ending, or the two
// hidden-segment ends, would be noticed. Only the object's name is required in a list entry; the
// second distributor and the second attachment leave out the rest to show the defaults.
TEST(TrackBuilderSerializerTest, ReadsThePlacedObjectsByName) {
    const json level = json::parse(R"({"trackBuilder": {
        "startPrefab": "gate", "endingPrefab": "arch",
        "hiddenSegmentStartPrefab": "posts", "hiddenSegmentEndPrefab": "gate",
        "distributors": [{"prefab": "posts", "spacing": 12.5}, {"prefab": "arch"}],
        "attachments": [{"objectPrefab": "gate", "index": 3}, {"objectPrefab": "posts"}]
    }})");
    const auto read = TrackBuilderSerializer::ReadLevelSettings(level, "a.json", kPrefabNames);
    ASSERT_TRUE(read) << read.error;
    const auto& s = *read.settings;
    EXPECT_EQ(s.StartPrefab, "gate");
    EXPECT_EQ(s.EndingPrefab, "arch");
    EXPECT_EQ(s.HiddenSegmentStartPrefab, "posts");
    EXPECT_EQ(s.HiddenSegmentEndPrefab, "gate");
    ASSERT_EQ(s.Distributors.size(), 2u);
    EXPECT_EQ(s.Distributors[0].Prefab, "posts");
    EXPECT_FLOAT_EQ(s.Distributors[0].Spacing, 12.5f);
    EXPECT_FLOAT_EQ(s.Distributors[1].Spacing, 1.0f) << "the distributor's default";
    ASSERT_EQ(s.Attachments.size(), 2u);
    EXPECT_EQ(s.Attachments[0].ObjectPrefab, "gate");
    EXPECT_EQ(s.Attachments[0].Index, 3);
    EXPECT_EQ(s.Attachments[1].Index, 1) << "the attachment's default";

    // Without a list of known names the read still succeeds, because the level names no object;
    // the three fields checked then stay empty.
    const auto none = TrackBuilderSerializer::ReadLevelSettings(json::parse("{}"), "a.json");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.settings->StartPrefab.empty() && none.settings->Distributors.empty() &&
                none.settings->Attachments.empty());
}

// With no list passed, the message says that no object is known instead of offering an empty
// choice. The same "gate" is accepted when kPrefabNames is given.
TEST(TrackBuilderSerializerTest, ACallerThatKnowsNoObjectsRefusesEveryName) {
    json level;
    level["trackBuilder"] = json::parse(R"({"startPrefab": "gate"})");
    EXPECT_EQ(TrackBuilderSerializer::ReadLevelSettings(level, "a.json").error,
              "a.json: trackBuilder.startPrefab: names an object, but none is known here");
}

TEST(TrackBuilderSerializerTest, OutlinesUpToThePointLimitAreReadAndLongerOnesRefused) {
    // 256 is the last count accepted and 257 the first refused. The x values end at 2.56 and the
    // uv values at 256, both well within -10000 to 10000, so nothing but the count can cause the
    // refusal.
    for (int count : {256, 257}) {
        json points = json::array();
        json uv = json::array();
        for (int i = 0; i < count; ++i) {
            // The braces start with a number, so the JSON library appends them as the list [x, 0]
            // and not as a key with a value.
            points.push_back({i * 0.01, 0});
            uv.push_back(i);
        }
        json level;
        // The inner braces hold pairs that start with a string, which the library turns into an
        // object; json::array around them makes a list with that one outline. The missing
        // "trackBuilder" and "profiles" entries are created by the indexing.
        level["trackBuilder"]["profiles"] = json::array({{{"points", points}, {"uv", uv}}});
        const auto read = TrackBuilderSerializer::ReadLevelSettings(level, "a.json");
        if (count == 256) {
            ASSERT_TRUE(read) << read.error;
            EXPECT_EQ(read.settings->Profiles[0]->Count(), 256);
        } else {
            EXPECT_EQ(read.error,
                      "a.json: trackBuilder.profiles[0].points: has 257 points; at most 256");
        }
    }
}
