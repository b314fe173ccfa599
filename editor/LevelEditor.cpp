/*
 * Edits one level in memory and writes it back to its file. An editing call first checks its
 * arguments, then calls Record(), which stores a copy of the whole level for undo, and only then
 * changes _level; that order keeps refused calls out of the history. Undo and Redo trade whole
 * levels between two stacks. Saving turns the level into text, runs that text through LevelCheck,
 * and replaces the file only when no problem comes back.
 */
#include "editor/LevelEditor.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "editor/LevelCheck.h"
#include "game/LevelFiles/LevelFile.h"
#include "game/LevelGenerator/LevelFileWriter.h"

namespace {

using Brevane::TrackBuilder::Track;
using json = nlohmann::ordered_json;

// The length a save records, measured as the generator measures the tracks it writes.
constexpr int kSavedLengthResolution = 32;

// Handles at the thirds, so the road runs at an even pace.
Track StraightTrack() {
    // At a length of 45 the four points lie at z = 0, 15, 30 and 45: two anchors with two handles
    // between them.
    const float length = LevelEditor::kNewTrackLength;
    return Track::FromSaved({{0.0f, 0.0f, 0.0f},
                             {0.0f, 0.0f, length / 3.0f},
                             {0.0f, 0.0f, length * 2.0f / 3.0f},
                             {0.0f, 0.0f, length}},
                            false, 0.0f, std::vector<bool>{true});
}

// Open also uses this as the base for a loaded file, so a value set here stays wherever Open does
// not overwrite it.
LevelContents NewLevel(const std::filesystem::path& file) {
    LevelContents level;
    level.name = file.stem().string().empty() ? "New level" : file.stem().string();
    level.track = StraightTrack();
    // One more than the segments is the number of anchors: 2 for the single new segment.
    level.trackBuilder = LevelFileWriter::Props(level.track.SegmentCount() + 1);
    level.theme = LevelFileWriter::Theme(0);
    return level;
}

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return static_cast<bool>(in);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += (joined.empty() ? "" : "\n") + line;
    }
    return joined;
}

// The props and theme as the file holds them, in its own key order.
json Section(const json& doc, const char* key) {
    auto found = doc.find(key);
    // Returns a copy, since the empty object for a missing key is a temporary.
    return found == doc.end() ? json::object() : *found;
}

bool Finite(const engine::Vec3& v, std::string& why) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) {
        return true;
    }
    why = "a point must have finite coordinates";
    return false;
}

// Writes the new text beside the file as FILE.new, copies the old file to FILE.bak, then renames
// the new one into place, so the file itself is not touched until the full text has been written.
// A failure before the rename leaves it as it was.
bool WriteReplacing(const std::filesystem::path& file, const std::string& text, std::string& why) {
    std::filesystem::path fresh = file;
    fresh += ".new";
    {
        // The braces close the stream before the copy and the rename; Windows can refuse to rename
        // a file that is still open.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            why = fresh.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code failed;
    if (std::filesystem::exists(file, failed)) {
        std::filesystem::path backup = file;
        backup += ".bak";
        // Overwrites the backup of an earlier save, so one generation is kept.
        std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing,
                                   failed);
        if (failed) {
            std::filesystem::remove(fresh, failed);
            why = backup.string() + ": cannot be written, so the file was left as it was";
            return false;
        }
    }
    std::filesystem::rename(fresh, file, failed);
    if (failed) {
        why = file.string() + ": cannot be replaced: " + failed.message();
        return false;
    }
    return true;
}

}  // namespace

bool LevelEditor::Open(const std::filesystem::path& file, std::string& why) {
    _file = file;
    _undo.clear();
    _redo.clear();
    std::error_code failed;
    // A missing file is no error: the new level lives in memory only, until the first Save creates
    // the file.
    if (!std::filesystem::exists(file, failed)) {
        _level = NewLevel(file);
        return true;
    }
    nlohmann::json checked;
    std::string text;
    if (!LevelFile::Read(file, checked, why)) {
        return false;
    }
    if (!ReadText(file, text)) {
        why = file.string() + ": cannot be read";
        return false;
    }
    LevelData data;
    std::vector<std::string> problems;
    // Load runs the loader but not the road check, so a level whose road has problems can still be
    // opened and repaired.
    if (!LevelCheck::Load(file.filename().string(), text, data, problems)) {
        why = Joined(problems);
        return false;
    }
    // Parsed once more as ordered_json, which keeps the keys in file order, where the plain json
    // above sorts them. parse throws on malformed text, so it has to come after the checks above.
    const json doc = json::parse(text);
    _level = NewLevel(file);
    _level.name = data.name;
    // Without a track in the file the straight one from NewLevel stays.
    if (data.track) {
        _level.track = *data.track;
    }
    _level.trackBuilder = Section(doc, "trackBuilder");
    _level.theme = Section(doc, "theme");
    _level.friends = data.friends;
    _level.enemies = data.enemies;
    _level.bossLevel = data.bossLevel;
    _level.bossType = data.bossType;
    return true;
}

void LevelEditor::Record() {
    // In a drag of three MovePoint calls the first stores the level and the other two return here,
    // so a single Undo goes back to before the drag.
    if (_inGesture && _gestureRecorded) {
        return;
    }
    _gestureRecorded = _inGesture;
    _undo.push_back(_level);
    // A new change starts a new line of history, so the undone levels can no longer be reached.
    _redo.clear();
}

// Storing waits for the first accepted change, so a gesture that changes nothing leaves no step
// behind.
void LevelEditor::BeginGesture() {
    _inGesture = true;
    _gestureRecorded = false;
}

void LevelEditor::EndGesture() {
    _inGesture = false;
    _gestureRecorded = false;
}

bool LevelEditor::CheckPoint(int point, std::string& why) const {
    if (point >= 0 && point < _level.track.PointCount()) {
        return true;
    }
    why = "point " + std::to_string(point) + ": the track has points 0 to " +
          std::to_string(_level.track.PointCount() - 1);
    return false;
}

bool LevelEditor::AddPoint(const engine::Vec3& anchor, std::string& why) {
    if (!Finite(anchor, why)) {
        return false;
    }
    Record();
    _level.track.AddSegment(anchor);
    return true;
}

bool LevelEditor::MovePoint(int point, const engine::Vec3& position, std::string& why) {
    if (!CheckPoint(point, why) || !Finite(position, why)) {
        return false;
    }
    Record();
    _level.track.MovePoint(point, position);
    return true;
}

bool LevelEditor::MoveAnchor(int anchor, const engine::Vec3& position, std::string& why) {
    // N segments have N + 1 anchors, so the segment count itself is a valid anchor.
    if (anchor < 0 || anchor > _level.track.SegmentCount()) {
        why = "anchor " + std::to_string(anchor) + ": the track has anchors 0 to " +
              std::to_string(_level.track.SegmentCount());
        return false;
    }
    // Every third point is an anchor, with two handles between: anchor 2 is point 6. MovePoint
    // does the finite check and the recording, so neither is done here.
    return MovePoint(anchor * 3, position, why);
}

bool LevelEditor::InsertPoint(int segment, float t, std::string& why) {
    if (segment < 0 || segment >= _level.track.SegmentCount()) {
        why = "segment " + std::to_string(segment) + ": the track has segments 0 to " +
              std::to_string(_level.track.SegmentCount() - 1);
        return false;
    }
    // Written as a negated test so that NaN is refused too; at 0 or 1 the new point would fall on
    // an existing anchor.
    if (!(t > 0.0f && t < 1.0f)) {
        why = "a point is inserted between 0 and 1 of the way along its segment";
        return false;
    }
    Record();
    // The whole part of the time picks the segment and the fraction the place on it: segment 2 at
    // 0.25 is 2.25.
    const engine::Vec3 at = _level.track.EvaluateTime(static_cast<float>(segment) + t);
    _level.track.SplitSegment(at, segment);
    return true;
}

bool LevelEditor::RemovePoint(int anchor, std::string& why) {
    if (anchor < 0 || anchor > _level.track.SegmentCount()) {
        why = "anchor " + std::to_string(anchor) + ": the track has anchors 0 to " +
              std::to_string(_level.track.SegmentCount());
        return false;
    }
    if (_level.track.SegmentCount() == 1) {
        why = "a track keeps at least one segment";
        return false;
    }
    Record();
    // DeleteSegment is given a point index, so anchor 2 is passed as 6.
    _level.track.DeleteSegment(anchor * 3);
    return true;
}

bool LevelEditor::SetAutoControl(bool on, std::string& /*why*/) {
    Record();
    _level.track.AutoSetControlPoints(on);
    return true;
}

bool LevelEditor::SetSegment(int segment, bool on, std::string& why) {
    if (segment < 0 || segment >= _level.track.SegmentCount()) {
        why = "segment " + std::to_string(segment) + ": the track has segments 0 to " +
              std::to_string(_level.track.SegmentCount() - 1);
        return false;
    }
    Record();
    // The track's call flips the state, so it is made only when the state differs; asking for `on`
    // twice leaves the segment on.
    if (_level.track.GetSegmentStatus(segment) != on) {
        _level.track.ToggleSegmentStatus(segment);
    }
    return true;
}

std::vector<LevelData::Placement>& LevelEditor::PiecesToChange(PieceKind kind) {
    // Pieces() in the header picks the list by the same rule, so the two must be changed together.
    return kind == PieceKind::Friend ? _level.friends : _level.enemies;
}

bool LevelEditor::CheckPiece(PieceKind kind, int index, std::string& why) const {
    const auto count = static_cast<int>(Pieces(kind).size());
    if (index >= 0 && index < count) {
        return true;
    }
    const char* name = kind == PieceKind::Friend ? "friend " : "enemy ";
    why = name + std::to_string(index) + ": there are " + std::to_string(count);
    return false;
}

bool LevelEditor::Place(PieceKind kind, const LevelData::Placement& piece, std::string& why) {
    if (!std::isfinite(piece.distance) || !std::isfinite(piece.x)) {
        why = "a piece needs a finite distance and offset";
        return false;
    }
    if (kind == PieceKind::Friend && piece.type) {
        why = "a friend takes the shape of its level";
        return false;
    }
    Record();
    PiecesToChange(kind).push_back(piece);
    return true;
}

bool LevelEditor::MovePiece(PieceKind kind, int index, float distance, float x, std::string& why) {
    if (!CheckPiece(kind, index, why)) {
        return false;
    }
    if (!std::isfinite(distance) || !std::isfinite(x)) {
        why = "a piece needs a finite distance and offset";
        return false;
    }
    Record();
    LevelData::Placement& piece = PiecesToChange(kind)[static_cast<std::size_t>(index)];
    piece.distance = distance;
    piece.x = x;
    return true;
}

bool LevelEditor::SetPieceLevel(PieceKind kind, int index, int level, std::string& why) {
    if (!CheckPiece(kind, index, why)) {
        return false;
    }
    Record();
    PiecesToChange(kind)[static_cast<std::size_t>(index)].level = level;
    return true;
}

bool LevelEditor::SetPieceType(PieceKind kind, int index, std::optional<PieceTypes> type,
                               std::string& why) {
    if (!CheckPiece(kind, index, why)) {
        return false;
    }
    // An empty type passes for a friend too, since it means that the shape follows the level.
    if (kind == PieceKind::Friend && type) {
        why = "a friend takes the shape of its level";
        return false;
    }
    Record();
    PiecesToChange(kind)[static_cast<std::size_t>(index)].type = type;
    return true;
}

bool LevelEditor::DeletePiece(PieceKind kind, int index, std::string& why) {
    if (!CheckPiece(kind, index, why)) {
        return false;
    }
    Record();
    auto& pieces = PiecesToChange(kind);
    // Pieces after this one move down by one, so an index the caller still holds may now mean
    // another piece: after deleting 1, the old 2 is 1.
    pieces.erase(pieces.begin() + index);
    return true;
}

bool LevelEditor::SetBoss(int level, std::optional<PieceTypes> type, std::string& /*why*/) {
    Record();
    _level.bossLevel = level;
    _level.bossType = type;
    return true;
}

bool LevelEditor::SetTheme(int index, std::string& why) {
    if (index < 0 || index >= LevelFileWriter::ThemeCount()) {
        why = "theme " + std::to_string(index) + ": the themes are 0 to " +
              std::to_string(LevelFileWriter::ThemeCount() - 1);
        return false;
    }
    Record();
    _level.theme = LevelFileWriter::Theme(index);
    return true;
}

bool LevelEditor::Undo(std::string& why) {
    return StepHistory(_undo, _redo, "nothing to undo", why);
}

bool LevelEditor::Redo(std::string& why) {
    return StepHistory(_redo, _undo, "nothing to redo", why);
}

// Undo and Redo are the same step with the stacks swapped. With A and B on `from` and C being
// edited, the level becomes B, `from` keeps A and `to` gains C.
bool LevelEditor::StepHistory(std::vector<LevelContents>& from, std::vector<LevelContents>& to,
                              const char* empty, std::string& why) {
    if (from.empty()) {
        why = empty;
        return false;
    }
    to.push_back(std::move(_level));
    _level = std::move(from.back());
    from.pop_back();
    return true;
}

std::string LevelEditor::Text() const {
    return TextOf(_level);
}

std::string LevelEditor::TextOf(const LevelContents& level) {
    // The measuring is done on a copy, so the level being edited is left as it was.
    LevelContents measured = level;
    measured.track.EvaluateParameters(kSavedLengthResolution, false);
    return LevelFileWriter::LevelText(measured);
}

std::vector<std::string> LevelEditor::Problems() const {
    return LevelCheck::Problems(_file.filename().string(), Text());
}

// Read by hand: the regular expression library would add some 30 KB to the browser's program
// for this one shape.
std::optional<LevelEditor::NamedPiece> LevelEditor::PieceNamedIn(std::string_view problem) {
    constexpr std::pair<std::string_view, PieceKind> kLists[] = {{"friends[", PieceKind::Friend},
                                                                 {"enemies[", PieceKind::Enemy}};
    for (std::size_t at = 0; at < problem.size(); ++at) {
        for (const auto& [list, kind] : kLists) {
            if (problem.substr(at, list.size()) != list) {
                continue;
            }
            const char* end = problem.data() + problem.size();
            std::size_t index = 0;
            const auto [past, error] =
                std::from_chars(problem.data() + at + list.size(), end, index);
            // Accepts digits closed by a bracket: "enemies[12].distance" gives enemy 12. `past !=
            // end` is tested before *past is read because a text like "friends[3" ends at the
            // digit. With no digits, or a number too large for size_t, the search goes on from the
            // next character.
            if (error == std::errc{} && past != end && *past == ']') {
                return NamedPiece{kind, index};
            }
        }
    }
    return std::nullopt;
}

bool LevelEditor::Save(std::string& why) {
    // The same string is checked and then written, so the file gets exactly the text that passed.
    const std::string text = Text();
    const std::vector<std::string> problems = LevelCheck::Problems(_file.filename().string(), text);
    if (!problems.empty()) {
        why = "not saved: " + Joined(problems);
        return false;
    }
    return WriteReplacing(_file, text, why);
}
