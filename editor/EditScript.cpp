/*
 * Turns a script of editing operations into a list of ready editor calls, then carries them out.
 * Parse splits each line into words, and ParseStep finds the first word in a table whose entry
 * reads the rest through Arguments and returns a lambda with the values bound in. Run calls those
 * lambdas in order until one returns false. Spelling and number errors therefore show up before
 * the level is touched, while a refusal by the editor appears only during Run. The lambdas own
 * copies of their values, so the script text is not needed after Parse.
 */
#include "editor/EditScript.h"

#include <cmath>
#include <map>
#include <sstream>

#include "editor/LevelEditor.h"
#include "engine/core/CharConv.h"

namespace {

using Words = std::vector<std::string>;
using Apply = std::function<bool(LevelEditor&, std::string&)>;
using Kind = LevelEditor::PieceKind;

bool ReadFloat(const std::string& word, float& out) {
    // Infinity and NaN are refused here, so neither can reach the editor as a coordinate or a
    // distance.
    return engine::ParseNumber(word, out) && std::isfinite(out);
}

bool ReadInt(const std::string& word, int& out) {
    return engine::ParseNumber(word, out);
}

bool ReadSwitch(const std::string& word, bool& out) {
    // Any word but "on" sets false, even a wrong one. Only the return value tells "off" from a
    // mistake.
    out = word == "on";
    return word == "on" || word == "off";
}

bool ReadKind(const std::string& word, Kind& out) {
    // As in ReadSwitch, a word that is neither kind still writes Enemy, so the output counts only
    // when the result is true.
    out = word == "friend" ? Kind::Friend : Kind::Enemy;
    return word == "friend" || word == "enemy";
}

bool ReadType(const std::string& word, std::optional<PieceTypes>& out) {
    out = PieceTypeFromName(word);
    return out.has_value();
}

// Reads the words after the operation's name into the parsers' outputs, one word each.
class Arguments {
public:
    // Only a reference to the words is kept, so they must outlive this object. ParseStep holds
    // both for the length of one call.
    explicit Arguments(const Words& words) : _words(words) {}

    // Next moves on before the word is read, so a word that fails is used up. A parser has to give
    // up at the first false and cannot try the same word as another type.
    bool Float(float& out) { return Next() && ReadFloat(*_word, out); }
    bool Int(int& out) { return Next() && ReadInt(*_word, out); }
    bool Switch(bool& out) { return Next() && ReadSwitch(*_word, out); }
    bool Kind(LevelEditor::PieceKind& out) { return Next() && ReadKind(*_word, out); }
    bool Type(std::optional<PieceTypes>& out) { return Next() && ReadType(*_word, out); }
    // "auto" gives the shape back to the level.
    bool TypeOrAuto(std::optional<PieceTypes>& out) {
        // Clearing first makes "auto" succeed with an empty type. A missing word fails instead, so
        // the two cases stay apart.
        out.reset();
        return Next() && (*_word == "auto" || ReadType(*_word, out));
    }
    // Reading stops at the first bad number, so a failure can leave the point partly filled.
    bool Point(engine::Vec3& out) { return Float(out.x) && Float(out.y) && Float(out.z); }
    bool More() const { return _next < _words.size(); }
    bool Done() const { return !More(); }

private:
    bool Next() {
        if (!More()) {
            return false;
        }
        _word = &_words[_next++];
        return true;
    }

    const Words& _words;
    // Word 0 is the operation's name, which ParseStep has already looked up.
    std::size_t _next = 1;
    const std::string* _word = nullptr;
};

struct Operation {
    // Shown after "expected: " when the arguments do not fit, so it has to be kept in step with
    // what parse reads.
    const char* usage;
    // Parses the arguments into an action; nothing when they do not fit the usage.
    std::function<std::optional<Apply>(Arguments&)> parse;
};

// Operations that differ only in the editor call they make share one parser each.
Operation WithoutArguments(const char* usage, bool (LevelEditor::*call)(std::string&)) {
    // Nothing is read here. A stray word, as in "undo 3", is caught by the Done check in
    // ParseStep.
    return {usage, [call](Arguments&) -> std::optional<Apply> {
                return [call](LevelEditor& e, std::string& why) { return (e.*call)(why); };
            }};
}

Operation WithIndex(const char* usage, bool (LevelEditor::*call)(int, std::string&)) {
    return {usage, [call](Arguments& a) -> std::optional<Apply> {
                int i = 0;
                if (!a.Int(i))
                    return {};
                // The index is only known to be an integer: -1 parses too and is passed on, and
                // the editor call's answer decides whether the step holds.
                return [call, i](LevelEditor& e, std::string& why) { return (e.*call)(i, why); };
            }};
}

Operation WithIndexAndPoint(const char* usage,
                            bool (LevelEditor::*call)(int, const engine::Vec3&, std::string&)) {
    return {usage, [call](Arguments& a) -> std::optional<Apply> {
                int i = 0;
                engine::Vec3 p;
                if (!a.Int(i) || !a.Point(p))
                    return {};
                return
                    [call, i, p](LevelEditor& e, std::string& why) { return (e.*call)(i, p, why); };
            }};
}

const std::map<std::string, Operation>& Operations() {
    // Built on the first call and kept for the whole run. To add an operation, add an entry here;
    // ParseStep needs no change.
    static const std::map<std::string, Operation> operations{
        {"add-point",
         {"add-point X Y Z",
          [](Arguments& a) -> std::optional<Apply> {
              engine::Vec3 p;
              if (!a.Point(p))
                  return {};
              return [p](LevelEditor& e, std::string& why) { return e.AddPoint(p, why); };
          }}},
        {"move-anchor", WithIndexAndPoint("move-anchor I X Y Z", &LevelEditor::MoveAnchor)},
        {"move-point", WithIndexAndPoint("move-point I X Y Z", &LevelEditor::MovePoint)},
        {"insert-point",
         {"insert-point SEGMENT T",
          [](Arguments& a) -> std::optional<Apply> {
              int segment = 0;
              float t = 0.0f;
              // T is checked for being a finite number and no more, so 1.5 parses and goes on to
              // InsertPoint.
              if (!a.Int(segment) || !a.Float(t))
                  return {};
              return [segment, t](LevelEditor& e, std::string& why) {
                  return e.InsertPoint(segment, t, why);
              };
          }}},
        {"remove-point", WithIndex("remove-point I", &LevelEditor::RemovePoint)},
        {"auto-control",
         {"auto-control on|off",
          [](Arguments& a) -> std::optional<Apply> {
              bool on = false;
              if (!a.Switch(on))
                  return {};
              return [on](LevelEditor& e, std::string& why) { return e.SetAutoControl(on, why); };
          }}},
        {"segment",
         {"segment I on|off",
          [](Arguments& a) -> std::optional<Apply> {
              int i = 0;
              bool on = false;
              if (!a.Int(i) || !a.Switch(on))
                  return {};
              return [i, on](LevelEditor& e, std::string& why) { return e.SetSegment(i, on, why); };
          }}},
        {"place",
         {"place friend|enemy DISTANCE OFFSET LEVEL [TYPE]",
          [](Arguments& a) -> std::optional<Apply> {
              Kind kind{};
              LevelData::Placement piece;
              // The || chain reads the words from left to right, so its order must match the usage
              // line. With "place enemy 40 1.5 3" no word is left after the level, More() is false
              // and the type stays empty. With one more word, that word must be the name of a
              // type.
              if (!a.Kind(kind) || !a.Float(piece.distance) || !a.Float(piece.x) ||
                  !a.Int(piece.level) || (a.More() && !a.Type(piece.type))) {
                  return {};
              }
              return [kind, piece](LevelEditor& e, std::string& why) {
                  return e.Place(kind, piece, why);
              };
          }}},
        {"move-piece",
         {"move-piece friend|enemy I DISTANCE OFFSET",
          [](Arguments& a) -> std::optional<Apply> {
              Kind kind{};
              int i = 0;
              float distance = 0.0f, x = 0.0f;
              if (!a.Kind(kind) || !a.Int(i) || !a.Float(distance) || !a.Float(x)) {
                  return {};
              }
              // The capture copies the locals, which are gone by the time Run calls this.
              return [=](LevelEditor& e, std::string& why) {
                  return e.MovePiece(kind, i, distance, x, why);
              };
          }}},
        {"piece-level",
         {"piece-level friend|enemy I LEVEL",
          [](Arguments& a) -> std::optional<Apply> {
              Kind kind{};
              int i = 0, level = 0;
              if (!a.Kind(kind) || !a.Int(i) || !a.Int(level))
                  return {};
              return [=](LevelEditor& e, std::string& why) {
                  return e.SetPieceLevel(kind, i, level, why);
              };
          }}},
        {"piece-type",
         {"piece-type enemy I TYPE|auto",
          [](Arguments& a) -> std::optional<Apply> {
              Kind kind{};
              int i = 0;
              std::optional<PieceTypes> type;
              // Unlike in "place", the last word is required here: giving the shape back to the
              // level has to be written out as "auto".
              if (!a.Kind(kind) || !a.Int(i) || !a.TypeOrAuto(type))
                  return {};
              return [=](LevelEditor& e, std::string& why) {
                  return e.SetPieceType(kind, i, type, why);
              };
          }}},
        {"delete-piece",
         {"delete-piece friend|enemy I",
          [](Arguments& a) -> std::optional<Apply> {
              Kind kind{};
              int i = 0;
              if (!a.Kind(kind) || !a.Int(i))
                  return {};
              return [=](LevelEditor& e, std::string& why) { return e.DeletePiece(kind, i, why); };
          }}},
        {"boss",
         {"boss LEVEL [TYPE]",
          [](Arguments& a) -> std::optional<Apply> {
              int level = 0;
              std::optional<PieceTypes> type;
              // "boss 5" leaves the type empty, and SetBoss receives it that way.
              if (!a.Int(level) || (a.More() && !a.Type(type)))
                  return {};
              return [=](LevelEditor& e, std::string& why) { return e.SetBoss(level, type, why); };
          }}},
        {"theme", WithIndex("theme N", &LevelEditor::SetTheme)},
        {"undo", WithoutArguments("undo", &LevelEditor::Undo)},
        {"redo", WithoutArguments("redo", &LevelEditor::Redo)},
        {"save", WithoutArguments("save", &LevelEditor::Save)},
    };
    return operations;
}

Words Split(const std::string& line) {
    std::istringstream in(line);
    Words words;
    // Extraction skips any run of whitespace, including the carriage return that getline leaves on
    // a line with Windows endings. No word is ever empty.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

std::optional<Apply> EditScript::ParseStep(const Words& words, std::string& error) {
    // Needs at least one word, since front() on an empty list is undefined. Parse skips blank
    // lines before calling.
    auto found = Operations().find(words.front());
    if (found == Operations().end()) {
        error = "unknown operation \"" + words.front() + "\"";
        return std::nullopt;
    }
    Arguments arguments(words);
    std::optional<Apply> apply = found->second.parse(arguments);
    // A parser reads only what it needs, so left-over words are caught here: "remove-point 3 4"
    // yields an action for 3, but 4 is unread and the line is refused.
    if (!apply || !arguments.Done()) {
        error = std::string("expected: ") + found->second.usage;
        return std::nullopt;
    }
    return apply;
}

bool EditScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    // Kept for Run, whose messages name the script in the same way.
    _name = name;
    _steps.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and remarks are skipped, so the number matches the line in
        // the file.
        ++number;
        const Words words = Split(line);
        // The empty test must come first, as it guards front(). A # counts as a remark only in the
        // first word; after an operation it is one more argument, and the line is refused.
        if (words.empty() || words.front().front() == '#') {
            continue;
        }
        std::string why;
        std::optional<Apply> apply = ParseStep(words, why);
        if (!apply) {
            error = name + ":" + std::to_string(number) + ": " + why;
            // Drops the steps already read, so a Run after a failed Parse does nothing.
            _steps.clear();
            return false;
        }
        _steps.push_back({number, std::move(*apply)});
    }
    return true;
}

bool EditScript::Run(LevelEditor& editor, std::string& error) const {
    // Steps done before a refusal stay done, as nothing is rolled back here. An empty script
    // succeeds.
    for (const Step& step : _steps) {
        std::string why;
        if (!step.apply(editor, why)) {
            error = _name + ":" + std::to_string(step.line) + ": " + why;
            return false;
        }
    }
    return true;
}
