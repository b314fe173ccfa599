/*
 * Writes small level folders to a temporary directory, loads them through LevelLibrary, and checks
 * either the levels read or the exact problem lines. OneLevel does this for a folder with a single
 * file, built from a track and a piece of JSON text. The refusal tests run tables of such texts
 * through it and expect one problem line per fault, made of the file name, the path of the field
 * and the reason. Tests that need another level list or a special track write the files
 * themselves.
 */
#include "game/LevelFiles/LevelLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// A straight 30-unit track of three segments, so that anchors 1 and 2 are inner ones.
constexpr const char* kTrack =
    R"("track": {"points": [[0,0,0],[0,0,3],[0,0,7],[0,0,10],[0,0,13],[0,0,17],[0,0,20],)"
    R"([0,0,23],[0,0,27],[0,0,30]]})";

// Loads one level file made of `body` (the text after the name and the track).
struct OneLevel {
    // The body is pasted right after the track inside the level object, so it must be empty or
    // start with a comma. Both streams are temporaries that close at the end of their statement,
    // which puts the text on disk before Load reads it.
    explicit OneLevel(const std::string& body, const std::string& track = kTrack) {
        std::ofstream(folder / "levels.json") << R"({"levels": ["a.json"]})";
        std::ofstream(folder / "a.json") << "{\"name\": \"A\", " << track << body << "}";
        loaded = library.Load(folder.path(), problems);
    }
    TempDir folder;
    LevelLibrary library;
    std::vector<std::string> problems;
    bool loaded = false;
};

TEST(LevelLibrary, EnemiesAndTheBossMayNameTheirShape) {
    OneLevel read(R"(, "enemies": [{"distance": 5, "x": 0, "level": 1, "type": "King"},
                                   {"distance": 9, "x": 0, "level": 8}],
                    "boss": {"level": 3, "type": "Queen"})");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty problem list of a good load.
    ASSERT_TRUE(read.loaded) << read.problems.front();
    const LevelData& level = read.library.levels().front();
    ASSERT_EQ(level.enemies.size(), 2u);
    EXPECT_EQ(level.enemies[0].type, PieceTypes::King);
    EXPECT_FALSE(level.enemies[1].type.has_value()) << "unnamed: follows the level";
    EXPECT_EQ(level.bossType, PieceTypes::Queen);
}

TEST(LevelLibrary, ReadsTheObjectsAroundTheTrackByPropName) {
    OneLevel read(R"(, "trackBuilder": {"startPrefab": "startGate", "endingPrefab": "finishArch",
                      "distributors": [{"prefab": "posts", "spacing": 10}],
                      "attachments": [{"objectPrefab": "flags", "index": 2}]})");
    ASSERT_TRUE(read.loaded) << read.problems.front();
    const auto& surface = read.library.levels().front().surface;
    EXPECT_EQ(surface.StartPrefab, "startGate");
    EXPECT_EQ(surface.EndingPrefab, "finishArch");
    ASSERT_EQ(surface.Distributors.size(), 1u);
    // The number of attachments is not asserted beforehand, so at() is used: an empty list throws
    // here instead of being read out of bounds.
    EXPECT_EQ(surface.Attachments.at(0).Index, 2);
}

// A shape given as a number is refused in the same words as an unknown name, and the lower-case
// "queen" shows that case counts. Index 3 is the last anchor of the three-segment track, so only 1
// and 2 are allowed.
TEST(LevelLibrary, RefusesBadShapesAndObjectsNamingTheFileAndField) {
    // columns: the text after the track, the one problem expected
    struct Case {
        const char* body;
        const char* problem;
    } cases[] = {
        {R"(, "enemies": [{"distance": 5, "x": 0, "level": 1},
                         {"distance": 6, "x": 0, "level": 1, "type": "Dragon"}])",
         "a.json: enemies[1].type: must be one of Pawn, Rook, Knight, Bishop, Queen, King"},
        {R"(, "enemies": [{"distance": 5, "x": 0, "level": 1, "type": 2}])",
         "a.json: enemies[0].type: must be one of Pawn, Rook, Knight, Bishop, Queen, King"},
        {R"(, "boss": {"level": 4, "type": "queen"})",
         "a.json: boss.type: must be one of Pawn, Rook, Knight, Bishop, Queen, King"},
        {R"(, "trackBuilder": {"startPrefab": "gate"})",
         "a.json: trackBuilder.startPrefab: must be one of \"startGate\", \"finishArch\", "
         "\"posts\", \"flags\", \"boardTiles\", \"roadEdge\""},
        {R"(, "trackBuilder": {"attachments": [{"objectPrefab": "flags", "index": 3}]})",
         "a.json: trackBuilder.attachments[0].index: must be an inner anchor, from 1 to 2"},
    };
    for (const Case& c : cases) {
        OneLevel read(c.body);
        EXPECT_FALSE(read.loaded) << c.body;
        ASSERT_EQ(read.problems.size(), 1u) << c.body;
        EXPECT_EQ(read.problems[0], c.problem);
    }
}

// One field of a level refused: the field, the level's track, the text after the track.
struct FieldCase {
    // The path as the problem line prints it, with list positions counted from zero.
    const char* field;
    const char* track;
    const char* body;
};

// Each level of `cases` is refused with one line, "a.json: <field>: <what>".
void ExpectEachRefusedAs(std::span<const FieldCase> cases, const std::string& what) {
    // A failed ASSERT leaves this helper at once, so the cases after it are not run; the trace
    // names the field at which it stopped.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        OneLevel read(c.body, c.track);
        EXPECT_FALSE(read.loaded);
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0], std::string("a.json: ") + c.field + ": " + what);
    }
}

// A number past the float range is refused in the same words in every field that holds a
// number, whichever part of the level it belongs to.
TEST(LevelLibrary, ANumberTooLargeForAFloatReadsTheSameInEveryField) {
    // 1e39 is beyond the largest float, about 3.4e38, but still fits a double, so the JSON itself
    // parses and the refusal has to come from the level reader. The negative x covers the other
    // end of the range.
    const FieldCase cases[] = {
        {"track.points[3][0]", R"("track": {"points": [[0,0,0],[0,0,1],[0,0,2],[1e39,0,3]]})", ""},
        {"track.length",
         R"("track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "length": 1e39})", ""},
        {"enemies[0].distance", kTrack, R"(, "enemies": [{"distance": 1e39, "x": 0, "level": 1}])"},
        {"enemies[0].x", kTrack, R"(, "enemies": [{"distance": 1, "x": -1e39, "level": 1}])"},
        {"friends[0].distance", kTrack, R"(, "friends": [{"distance": 1e39, "x": 0, "level": 1}])"},
        {"theme.road[1]", kTrack, R"(, "theme": {"road": [0, 1e39, 0]})"},
        {"trackBuilder.minimumSpacing", kTrack, R"(, "trackBuilder": {"minimumSpacing": 1e39})"},
        {"trackBuilder.profiles[0].points[1][0]", kTrack,
         R"(, "trackBuilder": {"profiles": [{"points": [[0, 0], [1e39, 0]], "uv": [0, 1]}]})"},
        {"trackBuilder.profiles[0].color[2]", kTrack,
         R"(, "trackBuilder": {"profiles": [{"points": [[0, 0], [1, 0]], "uv": [0, 1],)"
         R"( "color": [1, 1, 1e39]}]})"},
        {"trackBuilder.distributors[0].spacing", kTrack,
         R"(, "trackBuilder": {"distributors": [{"prefab": "posts", "spacing": 1e39}]})"},
    };
    ExpectEachRefusedAs(cases, "is too large for a 32-bit float");
}

// A misspelt key is refused wherever it stands, so that a setting that is not read does not
// pass unnoticed.
TEST(LevelLibrary, RefusesFieldsTheFormatDoesNotKnow) {
    const FieldCase cases[] = {
        {"enemys", kTrack, R"(, "enemys": [])"},
        {"track.lenght", R"("track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]], "lenght": 3})",
         ""},
        {"enemies[0].levle", kTrack,
         R"(, "enemies": [{"distance": 1, "x": 0, "level": 1, "levle": 2}])"},
        // Only an enemy names its shape.
        {"friends[0].type", kTrack,
         R"(, "friends": [{"distance": 1, "x": 0, "level": 1, "type": "Rook"}])"},
        {"boss.kind", kTrack, R"(, "boss": {"level": 3, "kind": "Queen"})"},
        {"theme.sky", kTrack, R"(, "theme": {"sky": [0, 0, 1]})"},
    };
    ExpectEachRefusedAs(cases, "is not a known field");
}

// The listed a.json is not written, yet the only problem expected is the unknown key: a bad list
// must not add complaints about the files it names.
TEST(LevelLibrary, RefusesAListFieldItDoesNotKnow) {
    TempDir folder;
    std::ofstream(folder / "levels.json") << R"({"levels": ["a.json"], "skipable": [0]})";
    LevelLibrary library;
    std::vector<std::string> problems;
    EXPECT_FALSE(library.Load(folder.path(), problems));
    EXPECT_EQ(problems, std::vector<std::string>{"levels.json: skipable: is not a known field"});
}

// The track is measured to its last anchor: a piece at its very end is on it, one past the
// end is not.
TEST(LevelLibrary, PiecesMayStandUpToTheEndOfTheTrack) {
    // The distance is kept as text so that it enters the JSON exactly as written here. The enemy
    // and the friend share it, hence two problems when it lies past the 30-unit track, with the
    // enemy's first.
    struct Case {
        const char* distance;
        bool loaded;
    } cases[] = {{"30", true}, {"29.995", true}, {"30.05", false}};
    for (const Case& c : cases) {
        OneLevel read(std::string(R"(, "enemies": [{"distance": )") + c.distance +
                      R"(, "x": 0, "level": 1}], "friends": [{"distance": )" + c.distance +
                      R"(, "x": 1, "level": 1}])");
        EXPECT_EQ(read.loaded, c.loaded) << c.distance;
        if (!c.loaded) {
            ASSERT_EQ(read.problems.size(), 2u) << c.distance;
            // rfind with position 0 can match only at the start, so this tests the prefix and
            // leaves the wording after it free.
            EXPECT_EQ(read.problems[0].rfind("a.json: enemies[0].distance: ", 0), 0u)
                << read.problems[0];
        }
    }
}

// The enemy stands exactly at the length of a single 60-unit segment, so a measured length that
// falls short of the last anchor could refuse it.
TEST(LevelLibrary, AnEnemyAtTheEndOfAStraight60UnitTrackIsOnIt) {
    TempDir folder;
    std::ofstream(folder / "levels.json") << R"({"levels": ["a.json"]})";
    std::ofstream(folder / "a.json")
        << R"({"name": "A", "track": {"points": [[0,0,0],[0,0,20],[0,0,40],[0,0,60]]},
              "enemies": [{"distance": 60, "x": 0, "level": 1}]})";
    LevelLibrary library;
    std::vector<std::string> problems;
    EXPECT_TRUE(library.Load(folder.path(), problems)) << problems.front();
}

TEST(LevelLibrary, RefusesMoreDistributedCopiesThanALevelShows) {
    // A straight track 3000 units long: nearly 3000 posts at spacing 1.
    std::string points = "[[0,0,0]";
    // The first point plus 300 more make 301, which is 3 * 100 + 1: a whole number of segments,
    // 100 of them, 30 units long each.
    for (int i = 1; i <= 3 * 100; ++i) {
        points += ",[0,0," + std::to_string(i * 10) + "]";
    }
    TempDir folder;
    std::ofstream(folder / "levels.json") << R"({"levels": ["a.json"]})";
    std::ofstream(folder / "a.json")
        << R"({"name": "A", "track": {"points": )" << points << "]}, "
        << R"("trackBuilder": {"distributors": [{"prefab": "posts", "spacing": 1}]}})";
    LevelLibrary library;
    std::vector<std::string> problems;
    EXPECT_FALSE(library.Load(folder.path(), problems));
    ASSERT_EQ(problems.size(), 1u);
    // 3000 units at spacing 1 count as 3000 / 1 + 1 = 3001 copies. The space after the number
    // belongs to the prefix, so a longer number starting with the same digits does not match.
    EXPECT_EQ(problems[0].rfind("a.json: trackBuilder.distributors: would place 3001 ", 0), 0u)
        << problems[0];
}

}  // namespace
