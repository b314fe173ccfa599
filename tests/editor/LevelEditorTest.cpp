/*
 * Tests the level editor without a window, mostly through scripts. Edit parses a script, opens a
 * level and runs the operations; the tests then compare the saved JSON, the bytes of the file or
 * the error text. Tables of cases cover what each operation writes, that undo and redo are exact,
 * which levels are refused on saving and how bad script lines are reported. RichLevel supplies a
 * level with pieces, a bend and a boss where an empty one would not do.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditScript.h"
#include "editor/LevelEditor.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Runs `script` on `file` (a new level when it is not there); the error, empty on success.
std::string Edit(const std::filesystem::path& file, const std::string& script) {
    LevelEditor editor;
    EditScript parsed;
    std::string error;
    // The whole script is parsed before the level is opened, so a mistake on a late line stops the
    // earlier ones from running too.
    if (!parsed.Parse(script, "script", error) || !editor.Open(file, error)) {
        return error;
    }
    // The result can be ignored here, since callers judge success by whether the error is empty.
    parsed.Run(editor, error);
    return error;
}

// Every key of `expected` is in `actual` with the same value; objects are compared the same
// way, key by key, so a case names only what it is about.
void ExpectHolds(const json& actual, const json& expected, const std::string& where) {
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const std::string field = where + "." + it.key();
        // ASSERT leaves only this call, which is enough to keep at() below from throwing on a
        // missing key.
        ASSERT_TRUE(actual.contains(it.key())) << field << " missing in " << actual.dump();
        // Only objects are compared loosely. Arrays must match whole, so a case that lists points
        // or enemies also fixes how many there are.
        if (it->is_object()) {
            ExpectHolds(actual.at(it.key()), *it, field);
        } else {
            EXPECT_EQ(actual.at(it.key()), *it) << field;
        }
    }
}

struct ScriptCase {
    const char* name;
    const char* script;
    const char* expected;  // the keys of the saved file this case is about
};

class EditScriptSaves : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EditScriptSaves, TheSavedFileHoldsWhatTheOperationsMade) {
    TempDir folder;
    const auto file = folder / "level.json";
    // The save is added here, so the scripts in the table hold only the operations they are about.
    ASSERT_EQ(Edit(file, std::string(GetParam().script) + "\nsave\n"), "");
    const json saved = json::parse(GambitProcess::ReadAll(file));
    ExpectHolds(saved, json::parse(GetParam().expected), "file");
}

// A new level is one straight segment of 45 along +z with its handles at the thirds.
const ScriptCase kScriptCases[] = {
    {"NewLevel", "",
     R"({"name": "level", "track": {"points": [[0,0,0],[0,0,15],[0,0,30],[0,0,45]],
         "segmentStatus": [true], "autoControlPoints": false}, "friends": [], "enemies": [],
         "boss": {"level": 1}, "trackBuilder": {"startPrefab": "startGate"}})"},
    {"AddPointMirrorsTheLastHandle", "add-point 0 0 90",
     R"({"track": {"points": [[0,0,0],[0,0,15],[0,0,30],[0,0,45],[0,0,60],[0,0,75],[0,0,90]],
         "segmentStatus": [true, true]}})"},
    {"MoveAnchorCarriesItsHandle", "move-anchor 1 2 0 50",
     R"({"track": {"points": [[0,0,0],[0,0,15],[2,0,35],[2,0,50]]}})"},
    {"MovePointTurnsTheOppositeHandle", "add-point 0 0 90\nmove-point 2 1 0 45",
     R"({"track": {"points": [[0,0,0],[0,0,15],[1,0,45],[0,0,45],[-15,0,45],[0,0,75],
         [0,0,90]]}})"},
    {"InsertPointSplitsTheSegment", "insert-point 0 0.5",
     R"({"track": {"points": [[0,0,0],[0,0,15],[0,0,11.25],[0,0,22.5],[0,0,33.75],[0,0,30],
         [0,0,45]], "segmentStatus": [true, true]}})"},
    {"RemovePointMergesItsSegments", "add-point 0 0 90\nremove-point 1",
     R"({"track": {"points": [[0,0,0],[0,0,15],[0,0,75],[0,0,90]], "segmentStatus": [true]}})"},
    {"SegmentOff", "add-point 0 0 90\nadd-point 0 0 135\nsegment 1 off",
     R"({"track": {"segmentStatus": [true, false, true]}})"},
    {"SegmentOffThenOn", "segment 0 off\nsegment 0 on", R"({"track": {"segmentStatus": [true]}})"},
    {"AutoControlOnReplacesHandles", "auto-control on",
     R"({"track": {"points": [[0,0,0],[0,0,11.25],[0,0,28.125],[0,0,45]],
         "autoControlPoints": true}})"},
    {"AutoControlOffKeepsThem", "auto-control on\nauto-control off",
     R"({"track": {"points": [[0,0,0],[0,0,11.25],[0,0,28.125],[0,0,45]],
         "autoControlPoints": false}})"},
    {"PlaceEnemyWithType", "place enemy 20 1.5 3 Rook",
     R"({"enemies": [{"distance": 20, "x": 1.5, "level": 3, "type": "Rook"}]})"},
    {"PlaceFriend", "place friend 12.25 -1 2",
     R"({"friends": [{"distance": 12.25, "x": -1, "level": 2}]})"},
    {"MovePiece", "place enemy 20 0 1\nmove-piece enemy 0 30 -1.5",
     R"({"enemies": [{"distance": 30, "x": -1.5, "level": 1}]})"},
    {"PieceLevelAndType", "place enemy 20 0 1\npiece-level enemy 0 4\npiece-type enemy 0 Knight",
     R"({"enemies": [{"distance": 20, "x": 0, "level": 4, "type": "Knight"}]})"},
    {"PieceTypeBackToAuto", "place enemy 20 0 1 Rook\npiece-type enemy 0 auto",
     R"({"enemies": [{"distance": 20, "x": 0, "level": 1}]})"},
    {"DeletePiece", "place friend 10 1 1\nplace friend 20 -1 2\ndelete-piece friend 0",
     R"({"friends": [{"distance": 20, "x": -1, "level": 2}]})"},
    {"Boss", "boss 7 Queen", R"({"boss": {"level": 7, "type": "Queen"}})"},
    {"Theme", "theme 2", R"({"theme": {"road": [0.3199999928474426, 0.30000001192092896,
         0.3799999952316284]}})"},
    {"UndoThenRedo", "place enemy 20 0 1\nplace enemy 25 0 2\nundo\nundo\nredo",
     R"({"enemies": [{"distance": 20, "x": 0, "level": 1}]})"},
};

// Some expected points worked out: add-point reflects the handle at 30 across the anchor at 45 to
// 60, and puts the other at 75, halfway from there to 90. Insert-point keeps the handles at 15 and
// 30 and puts new ones at 11.25 and 33.75, halfway from the new anchor at 22.5 to its neighbours.
// Move-point keeps the opposite handle 15 from its anchor while turning it, hence -15.
// Remove-point takes the anchor's own two handles along.
INSTANTIATE_TEST_SUITE_P(Operations, EditScriptSaves, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A level with a bit of everything, as the editor writes it.
std::filesystem::path RichLevel(const TempDir& folder) {
    // Has three segments with anchors at z 0, 45, 80 and 120, one friend and two enemies. Later
    // cases rely on these counts: a newly placed enemy gets index 2 and a new friend index 1.
    const auto file = folder / "rich.json";
    const std::string made = Edit(file,
                                  "add-point 3 0 80\nadd-point 0 0 120\n"
                                  "place friend 15 1.5 1\nplace enemy 30 0 2\n"
                                  "place enemy 50 -1 3 Bishop\nboss 4 Knight\nsave\n");
    // EXPECT, since ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(made, "");
    return file;
}

class UndoRestores : public ::testing::TestWithParam<const char*> {};

TEST_P(UndoRestores, TheFileByteForByteAndRedoTheChange) {
    TempDir folder;
    const auto file = RichLevel(folder);
    const std::string before = GambitProcess::ReadAll(file);
    LevelEditor editor;
    EditScript operation;
    std::string error;
    ASSERT_TRUE(editor.Open(file, error)) << error;
    // Without this the comparison after undo could fail because of reading and writing rather than
    // the undo.
    ASSERT_EQ(editor.Text(), before) << "a level read and written back must not change";
    ASSERT_TRUE(operation.Parse(GetParam(), "op", error)) << error;
    ASSERT_TRUE(operation.Run(editor, error)) << error;
    const std::string changed = editor.Text();
    ASSERT_NE(changed, before) << "the operation changed nothing, so undo proves nothing";
    EditScript undoAndSave;
    // Saving after the undo compares the file on disk, not just the editor's text.
    ASSERT_TRUE(undoAndSave.Parse("undo\nsave\n", "undo", error));
    ASSERT_TRUE(undoAndSave.Run(editor, error)) << error;
    EXPECT_EQ(GambitProcess::ReadAll(file), before);
    // Redo comes after the save, so this also shows that saving keeps the history.
    ASSERT_TRUE(editor.Redo(error)) << error;
    EXPECT_EQ(editor.Text(), changed);
}

// The indices must exist in RichLevel: point 4 is a handle beside anchor 1, and enemy 1 starts
// with a type, so setting it to auto is a real change.
INSTANTIATE_TEST_SUITE_P(EveryOperation, UndoRestores,
                         ::testing::Values("add-point 0 0 150", "move-anchor 2 4 0 80",
                                           "move-point 4 2 0 50", "insert-point 1 0.25",
                                           "remove-point 1", "auto-control on", "segment 1 off",
                                           "place friend 40 -1 2", "place enemy 60 1 5 Rook",
                                           "move-piece enemy 1 55 1", "piece-level friend 0 3",
                                           "piece-type enemy 1 auto", "delete-piece enemy 0",
                                           "boss 9 Queen", "theme 3"));

TEST(LevelEditor, EveryShippedLevelIsWrittenBackAsItWasRead) {
    const std::filesystem::path shipped = std::string(GAMBIT_ASSET_DIR) + "/levels";
    const json list = json::parse(GambitProcess::ReadAll(shipped / "levels.json"));
    // An empty list would let the loop pass without checking a level.
    ASSERT_FALSE(list.at("levels").empty());
    for (const json& name : list.at("levels")) {
        const auto file = shipped / name.get<std::string>();
        LevelEditor editor;
        std::string error;
        ASSERT_TRUE(editor.Open(file, error)) << error;
        // Compared as text, so number formatting and key order count as well as values.
        EXPECT_EQ(editor.Text(), GambitProcess::ReadAll(file)) << file;
        EXPECT_TRUE(editor.Problems().empty()) << file;
    }
}

TEST(LevelEditor, ADragIsOneStepOfTheHistory) {
    TempDir folder;
    LevelEditor editor;
    std::string error;
    ASSERT_TRUE(editor.Open(RichLevel(folder), error)) << error;
    const std::string before = editor.Text();
    // The six moves from 0.5 to 3 between BeginGesture and EndGesture must merge into one step of
    // the history.
    editor.BeginGesture();
    for (float x = 0.5f; x <= 3.0f; x += 0.5f) {
        ASSERT_TRUE(editor.MoveAnchor(1, {x, 0.0f, 80.0f}, error)) << error;
    }
    editor.EndGesture();
    ASSERT_TRUE(editor.Undo(error)) << error;
    EXPECT_EQ(editor.Text(), before);
    // The single undo has used up the history. Opening the file was not a step of its own.
    EXPECT_FALSE(editor.Undo(error));
    EXPECT_EQ(error, "nothing to undo");
}

TEST(LevelEditor, SavingOverAFileKeepsTheOldOneAsBak) {
    TempDir folder;
    const auto file = RichLevel(folder);
    const std::string first = GambitProcess::ReadAll(file);
    ASSERT_EQ(Edit(file, "theme 1\nsave"), "");
    // The backup holds the bytes from before this save, while the file itself has changed.
    EXPECT_EQ(GambitProcess::ReadAll(folder / "rich.json.bak"), first);
    EXPECT_NE(GambitProcess::ReadAll(file), first);
}

struct RefusedSave {
    const char* name;
    const char* script;
    const char* message;  // what the loader says of the level
};

class ARefusedSave : public ::testing::TestWithParam<RefusedSave> {};

TEST_P(ARefusedSave, SaysWhyAndWritesNothing) {
    TempDir folder;
    const auto file = RichLevel(folder);
    // Kept so that the refused save can be shown to leave the old file as it was.
    const std::string before = GambitProcess::ReadAll(file);
    const std::string error = Edit(file, std::string(GetParam().script) + "\nsave\n");
    EXPECT_NE(error.find("not saved: rich.json: "), std::string::npos) << error;
    // The message is searched for as a part of the error, so a case need not spell out the rest of
    // the loader's sentence.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_EQ(GambitProcess::ReadAll(file), before);
    // Neither a backup nor a half-made new file may remain after a refusal.
    EXPECT_FALSE(std::filesystem::exists(folder / "rich.json.bak"));
    EXPECT_FALSE(std::filesystem::exists(folder / "rich.json.new"));
}

// The scripts themselves run; it is the save that fails. The hidden segment 1 runs from z 45 to
// 80, so a friend at distance 60 stands on it, and an enemy at 500 is far past the end of the
// road.
const RefusedSave kRefusedSaves[] = {
    {"PastTheEnd", "place enemy 500 0 1", "enemies[2].distance"},
    {"BeforeTheStart", "place friend -1 0 1", "friends[1].distance"},
    {"LevelZero", "piece-level enemy 0 0", "enemies[0].level"},
    {"BossTooStrong", "boss 100000", "boss.level"},
    {"OffTheDeck", "place enemy 30 3.5 1",
     "enemies[2]: stands 3.47 from the road's centre at distance 30.00, off the deck"},
    {"OverAHiddenSegment", "segment 1 off\nplace friend 60 0 1",
     "friends[1]: stands where the road is hidden"},
};

INSTANTIATE_TEST_SUITE_P(Validation, ARefusedSave, ::testing::ValuesIn(kRefusedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEditor, TheLoadersProblemNamesThePieceItRefuses) {
    TempDir folder;
    LevelEditor editor;
    std::string why;
    ASSERT_TRUE(editor.Open(RichLevel(folder), why)) << why;
    // Place accepts a distance of -1, which leaves a problem for Problems() to report.
    ASSERT_TRUE(editor.Place(LevelEditor::PieceKind::Friend, {-1.0f, 0.0f, 1, std::nullopt}, why));
    const std::vector<std::string> problems = editor.Problems();
    ASSERT_EQ(problems.size(), 1u);
    const auto named = LevelEditor::PieceNamedIn(problems[0]);
    ASSERT_TRUE(named.has_value()) << problems[0];
    EXPECT_EQ(named->kind, LevelEditor::PieceKind::Friend);
    // RichLevel already has friend 0, so the refused one is number 1.
    EXPECT_EQ(named->index, 1u);
}

struct ProblemText {
    const char* problem;
    std::optional<LevelEditor::NamedPiece> named;
};

class AProblemText : public ::testing::TestWithParam<ProblemText> {};

TEST_P(AProblemText, NamesTheFirstWholePieceInIt) {
    const auto named = LevelEditor::PieceNamedIn(GetParam().problem);
    // Asserted first, because the comparisons below read both optionals.
    ASSERT_EQ(named.has_value(), GetParam().named.has_value()) << GetParam().problem;
    if (named) {
        EXPECT_EQ(named->kind, GetParam().named->kind) << GetParam().problem;
        EXPECT_EQ(named->index, GetParam().named->index) << GetParam().problem;
    }
}

using Kind = LevelEditor::PieceKind;
// Empty brackets name no piece, so the search goes on to friends[3]. A stray letter, a missing
// bracket or a number too large to hold gives no piece at all, rather than a part of the number or
// a wrapped one.
const ProblemText kProblemTexts[] = {
    {"a.json: enemies[12].level: must be at least 1", LevelEditor::NamedPiece{Kind::Enemy, 12}},
    {"a.json: friends[0]: stands where the road is hidden",
     LevelEditor::NamedPiece{Kind::Friend, 0}},
    {"a.json: enemies[]: friends[3]", LevelEditor::NamedPiece{Kind::Friend, 3}},
    {"a.json: enemies[2x]", std::nullopt},
    {"a.json: enemies[7", std::nullopt},
    {"a.json: enemies[99999999999999999999999999]", std::nullopt},
    {"a.json: boss.level: too strong", std::nullopt},
    {"", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Problems, AProblemText, ::testing::ValuesIn(kProblemTexts));

// Used for lines that don't parse and for operations the editor refuses; in both the whole error
// text must match.
struct ScriptError {
    const char* script;
    const char* error;
};

class ABadLine : public ::testing::TestWithParam<ScriptError> {};

TEST_P(ABadLine, IsRefusedWithItsNumberAndNothingIsDone) {
    TempDir folder;
    const auto file = folder / "level.json";
    const std::string error = Edit(file, std::string("save\n") + GetParam().script);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the save before the bad line was done";
}

// Blank lines and comments count towards the line number: after the save, a blank, a comment and
// another blank, the bad segment line is number 5. Too many words are refused like too few, and so
// is nan, though common number parsers accept it.
const ScriptError kBadLines[] = {
    {"frobnicate 1", "script:2: unknown operation \"frobnicate\""},
    {"add-point 1 2", "script:2: expected: add-point X Y Z"},
    {"add-point 1 2 3 4", "script:2: expected: add-point X Y Z"},
    {"add-point 1 two 3", "script:2: expected: add-point X Y Z"},
    {"add-point 1 nan 3", "script:2: expected: add-point X Y Z"},
    {"\n# a comment\n\nsegment 0 maybe", "script:5: expected: segment I on|off"},
    {"place enemy 10 0 1 Emperor",
     "script:2: expected: place friend|enemy DISTANCE OFFSET LEVEL [TYPE]"},
    {"place foe 10 0 1", "script:2: expected: place friend|enemy DISTANCE OFFSET LEVEL [TYPE]"},
    {"boss 2.5", "script:2: expected: boss LEVEL [TYPE]"},
    {"undo now", "script:2: expected: undo"},
};

INSTANTIATE_TEST_SUITE_P(Parsing, ABadLine, ::testing::ValuesIn(kBadLines));

class ARefusedOperation : public ::testing::TestWithParam<ScriptError> {};

TEST_P(ARefusedOperation, StopsTheScriptWithItsLineNumber) {
    TempDir folder;
    const auto file = folder / "level.json";
    // These lines parse, so the fault shows only when they run. The save that follows must not be
    // reached.
    EXPECT_EQ(Edit(file, std::string(GetParam().script) + "\nsave\n"), GetParam().error);
    EXPECT_FALSE(std::filesystem::exists(file));
}

const ScriptError kRefusedLines[] = {
    {"remove-point 0", "script:1: a track keeps at least one segment"},
    {"move-anchor 2 0 0 1", "script:1: anchor 2: the track has anchors 0 to 1"},
    {"move-point 4 0 0 1", "script:1: point 4: the track has points 0 to 3"},
    {"add-point 0 0 80\ninsert-point 2 0.5", "script:2: segment 2: the track has segments 0 to 1"},
    {"insert-point 0 1",
     "script:1: a point is inserted between 0 and 1 of the way along its segment"},
    {"segment 1 off", "script:1: segment 1: the track has segments 0 to 0"},
    {"move-piece enemy 0 10 0", "script:1: enemy 0: there are 0"},
    {"place friend 10 0 1 Rook", "script:1: a friend takes the shape of its level"},
    {"theme 4", "script:1: theme 4: the themes are 0 to 3"},
    {"undo", "script:1: nothing to undo"},
    {"place friend 10 0 1\nundo\nredo\nredo", "script:4: nothing to redo"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, ARefusedOperation, ::testing::ValuesIn(kRefusedLines));

}  // namespace
