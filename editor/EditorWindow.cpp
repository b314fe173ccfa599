/*
 * Turns keys, wheel and touches into edits of a level and keeps the shown world, marks and words
 * in step with it. Edits go through the LevelEditor and then end in Done, which rebuilds the view
 * on success; a drag takes the lighter Follow path and rebuilds once on release. Screen positions
 * become track distances, and pieces become screen positions, through _measured, a measured copy
 * of the track that must be refreshed after each change to it. Handlers only set _shownStale, and
 * EditFrame redraws marks and words from it after all input of the frame is handled. Editing and
 * playing use separate previews, so leaving play returns to the editing world as it stood.
 */
#include "editor/EditorWindow.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorMarks.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Text.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "game/TrackBuilder/TrackPlacement.h"

namespace {

using Kind = LevelEditor::PieceKind;
using engine::DeskInput;

// How near the pointer must come to a point or a piece on the screen to take it, in pixels.
constexpr float kPickPixels = 18.0f;
// A click this near the centre line, sideways, places a piece; farther out it only deselects.
constexpr float kPlaceReach = 2.5f;
// In world units, from the last anchor to the one that AddPointAtEnd puts beyond it.
constexpr float kNewSegmentLength = 20.0f;
// Shared by inserting, toggling and TrackUnder, so that the same spot on the ground gives the same
// place on the curve in all three.
constexpr int kNearestResolution = 64;
// Inserting at the very end of a segment would leave a segment of no length.
constexpr float kInsertMargin = 0.05f;

constexpr engine::Color kFriendMark{0.3f, 0.95f, 0.4f, 1.0f};
constexpr engine::Color kEnemyMark{1.0f, 0.55f, 0.15f, 1.0f};
constexpr engine::Color kRefusedMark{1.0f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kSelectedMark{0.2f, 0.85f, 1.0f, 1.0f};
constexpr engine::Color kWords{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGoodWords{0.55f, 1.0f, 0.55f, 1.0f};
constexpr engine::Color kBadWords{1.0f, 0.35f, 0.3f, 1.0f};

// The keys, in lines over the top of the view.
constexpr const char* kHelp[] = {"drag: points, pieces   click road: place   A add   I insert",
                                 "Del delete   C auto   H segment   E/F enemy/friend   +/- level",
                                 "T/wheel type   B/N boss   1-4 theme   P play   V prove   ^Z ^S"};

const char* KindName(Kind kind) {
    return kind == Kind::Friend ? "friend" : "enemy";
}

// Longer lines are broken between words to fit the window's width.
constexpr std::size_t kLineLetters = 50;

// Appends to lines without clearing it, so several texts can be stacked. An empty text still adds
// one empty line, which is why UpdateWords tests the message and the proof before calling.
void AddWrapped(std::vector<std::pair<std::string, engine::Color>>& lines, const std::string& text,
                const engine::Color& color) {
    std::size_t start = 0;
    while (text.size() - start > kLineLetters) {
        // The search may start one past the last letter that fits: a space exactly there ends a
        // full line of 50. With no space after start the word is cut hard, so 120 letters without
        // spaces give lines of 50, 50 and 20.
        std::size_t cut = text.rfind(' ', start + kLineLetters);
        if (cut == std::string::npos || cut <= start) {
            cut = start + kLineLetters;
        }
        lines.push_back({text.substr(start, cut - start), color});
        // The space at a break is dropped, but after a hard cut the letter there belongs to the
        // next line and must be kept.
        start = text[cut] == ' ' ? cut + 1 : cut;
    }
    lines.push_back({text.substr(start), color});
}

// The enum's value is the index into kPieceTypeNames, so the names must stay in the enum's order.
std::string TypeText(const std::optional<PieceTypes>& type) {
    return type ? std::string(kPieceTypeNames[static_cast<std::size_t>(*type)]) : "its level's";
}

// The shapes in turn, then back to following the level; by -1 the other way round.
std::optional<PieceTypes> StepType(const std::optional<PieceTypes>& type, int by) {
    // Following the level is one more place in the ring, after the last shape.
    const int places = static_cast<int>(kPieceTypeNames.size()) + 1;
    const int from = type ? static_cast<int>(*type) : places - 1;
    // The remainder of a negative number is negative in C++, hence the second addition. With n
    // shapes there are n + 1 places: from shape 0, a step of -1 gives -1, then n, which is
    // following the level; a step of +1 from there gives 0 again.
    const int to = ((from + by) % places + places) % places;
    if (to == places - 1) {
        return std::nullopt;
    }
    return static_cast<PieceTypes>(to);
}

}  // namespace

// The editor is held by reference and must outlive the window. The prover is called without a
// test, and an empty std::function throws when called, so it has to be set.
EditorWindow::EditorWindow(LevelEditor& editor, Prover prover)
    : _editor(editor), _prover(std::move(prover)) {}

// Measure comes first because the view is aimed from the start of the measured track, 20 units
// along z. On failure the error is the first of the loader's problems, or a general sentence when
// there are none.
bool EditorWindow::Start(std::string& error) {
    Measure();
    _view.target = _measured.EvaluateTime(0.0f) + engine::Vec3{0.0f, 0.0f, 20.0f};
    Rebuild();
    if (!_edit.built()) {
        error = _problems.empty() ? "the level cannot be shown" : _problems.front();
        return false;
    }
    return true;
}

bool EditorWindow::Open(const std::filesystem::path& file) {
    _shownStale = true;
    // The file is read into an editor of its own, so one that cannot be opened leaves the current
    // level, its selection and a running play as they are.
    LevelEditor opened;
    std::string why;
    if (!opened.Open(file, why)) {
        _message = why.substr(0, why.find('\n'));
        return false;
    }
    // This assigns into the object the caller handed over, so the caller sees the new level too.
    // The selection and drag are dropped right after, as their indices belong to the level before.
    _editor = std::move(opened);
    _playing = false;
    _play.Clear();
    _selected = {};
    _dragging = false;
    _proof.clear();
    if (!Start(why)) {
        _message = why;
        return false;
    }
    _message = "editing " + file.filename().string();
    return true;
}

void EditorWindow::Frame(float seconds, const engine::Input& input) {
    // Keys go first, and _playing is tested after them, so P or Escape takes effect in the same
    // frame.
    for (const DeskInput::KeyPress& press : input.desk().keys) {
        HandleKey(press, input.desk());
    }
    if (_playing) {
        PlayFrame(seconds, input);
    } else {
        EditFrame(seconds, input);
    }
}

void EditorWindow::PlayFrame(float seconds, const engine::Input& input) {
    _play.Frame(seconds, input, true);
}

void EditorWindow::EditFrame(float seconds, const engine::Input& input) {
    const DeskInput& desk = input.desk();
    // Without a new position the last one is kept, for the wheel test below. That test must come
    // after this update.
    if (desk.pointerSeen) {
        _pointer = desk.pointer;
    }
    // One turn of the wheel does one thing: over the selected piece it changes the piece, and the
    // camera is then given a zoom of zero.
    const bool turning = desk.wheel != 0.0f && PointerOnSelectedPiece();
    if (turning) {
        TurnSelectedPiece(desk.wheel);
    }
    // The camera is looked up only after the wheel has been handled, because turning a piece can
    // rebuild the preview and with it the camera.
    if (_edit.camera) {
        _edit.camera->Zoom(turning ? 0.0f : desk.wheel);
        // The ground that was under the pointer stays under it.
        if (desk.rightDrag.x != 0.0f || desk.rightDrag.y != 0.0f) {
            // Both points are taken with the camera as it stands before the pan; their difference
            // is how far the ground has to slide. When either ray misses the ground there is no
            // pan this frame.
            const auto from = Ground(desk.pointer - desk.rightDrag, 0.0f);
            const auto to = Ground(desk.pointer, 0.0f);
            if (from && to) {
                _edit.camera->Pan(*from - *to);
            }
        }
    }
    HandleTouch(input);
    // Words and marks change only with what the user does, so a still frame costs nothing.
    if (_shownStale) {
        UpdateMarks();
        UpdateWords();
        _shownStale = false;
    }
    _edit.Frame(seconds, input, false);
}

void EditorWindow::HandleKey(const DeskInput::KeyPress& press, const DeskInput& desk) {
    _shownStale = true;
    // While playing, Escape is the only key with a meaning here, so the level cannot be edited
    // behind the running game.
    if (_playing) {
        if (press.key == DeskInput::kEscape) {
            _playing = false;
            _play.Clear();
            _message = "back to editing";
        }
        return;
    }
    std::string why;
    if (press.control && press.key == 'z') {
        const bool redo = press.shift;
        Done(redo ? _editor.Redo(why) : _editor.Undo(why), why, redo ? "redone" : "undone");
    } else if (press.control && press.key == 's') {
        // Saving leaves the level as it is, so it does not go through Done and nothing is rebuilt.
        // The callback is optional and runs only after a successful save.
        if (_editor.Save(why)) {
            _message = "saved " + _editor.file().string();
            if (_saved) {
                _saved(_editor.file());
            }
        } else {
            _message = why.substr(0, why.find('\n'));
        }
    } else if (!press.control) {
        HandleEditKey(press.key, desk);
    }
}

void EditorWindow::HandleEditKey(int key, const DeskInput& desk) {
    std::string why;
    const LevelContents& level = _editor.level();
    switch (key) {
        case 'a':
            AddPointAtEnd();
            break;
        case 'i':
            InsertPointUnder(desk.pointer);
            break;
        case 'h':
            ToggleSegmentUnder(desk.pointer);
            break;
        case DeskInput::kDelete:
        case DeskInput::kBackspace:
            DeleteSelection();
            break;
        case 'c':
            Done(_editor.SetAutoControl(!level.track.AutoSetControlPoints(), why), why,
                 level.track.AutoSetControlPoints() ? "automatic handles on"
                                                    : "automatic handles off");
            break;
        case 'e':
        case 'f':
            // Only the kind for later clicks changes; a piece already selected keeps its own.
            _placeKind = key == 'f' ? Kind::Friend : Kind::Enemy;
            _message = std::string("a click on the road places ") +
                       (_placeKind == Kind::Friend ? "a friend" : "an enemy");
            break;
        case '=':
        case '+':
            StepLevel(1);
            break;
        case '-':
            StepLevel(-1);
            break;
        case 't':
            CycleType(1);
            break;
        case 'b':
        case 'n':
            // The boss level has a floor of 1: at level 1, N asks for max(1, 0), which is 1 again.
            Done(_editor.SetBoss(std::max(1, level.bossLevel + (key == 'b' ? 1 : -1)),
                                 level.bossType, why),
                 why, "boss level " + std::to_string(_editor.level().bossLevel));
            break;
        case 'p':
            Play();
            break;
        case 'v':
            Prove();
            break;
        default:
            // Themes count from zero in the level and from one on the keys: key 3 sets theme 2 and
            // the message says theme 3.
            if (key >= '1' && key < '1' + LevelFileWriter::ThemeCount()) {
                Done(_editor.SetTheme(key - '1', why), why, "theme " + std::to_string(key - '0'));
            }
            break;
    }
}

// The operation runs while the arguments are evaluated, and why comes by reference, so its text is
// read here only after the operation has filled it. A refused change leaves the view alone and
// shows the reason.
void EditorWindow::Done(bool changed, const std::string& why, const std::string& what) {
    _message = changed ? what : why;
    if (changed) {
        Rebuild();
    }
}

// Only the first touch counts. A touch that is held still does not mark the words and marks as
// stale, so resting on a point costs no redraw.
void EditorWindow::HandleTouch(const engine::Input& input) {
    if (input.touches().empty()) {
        return;
    }
    const engine::Touch& touch = input.touches().front();
    _shownStale = _shownStale || touch.phase != engine::TouchPhase::Stationary;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            PointerDown(touch.position);
            break;
        case engine::TouchPhase::Moved:
            PointerMoved(touch.position);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            PointerUp();
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

// The gesture is opened before anything can change and closed in PointerUp, which a canceled touch
// reaches too. Points are tried before pieces, so a point wins where both lie within reach; only a
// press that hits neither may place a piece.
void EditorWindow::PointerDown(engine::Vec2 screen) {
    _editor.BeginGesture();
    _dragging = PickPoint(screen) || PickPiece(screen);
    if (!_dragging) {
        PlaceAt(screen);
    }
}

void EditorWindow::PointerMoved(engine::Vec2 screen) {
    if (!_dragging) {
        return;
    }
    std::string why;
    if (_selected.what == Selection::What::Point) {
        // The point moves in the plane of the height it had when picked, so dragging changes x and
        // z but keeps y. If the pointer leaves the ground the point stays where it last was.
        if (auto at = Ground(screen, _dragHeight)) {
            _editor.MovePoint(_selected.index, *at, why);
        }
    } else if (auto on = TrackUnder(screen)) {
        _editor.MovePiece(_selected.kind, _selected.index, on->distance, on->x, why);
    }
    Follow();
}

// The gesture ends even without a drag, since PointerDown opens one for each press. The full
// rebuild left out during the drag happens here, which is also when a newly placed piece enters
// the shown world.
void EditorWindow::PointerUp() {
    _editor.EndGesture();
    if (_dragging) {
        _dragging = false;
        Rebuild();
    }
}

// Every third point, from 0, is an anchor and the two between are handles. The nearest within
// reach is taken and becomes the selection.
bool EditorWindow::PickPoint(engine::Vec2 screen) {
    const Brevane::TrackBuilder::Track& track = _editor.level().track;
    float best = kPickPixels;
    int picked = -1;
    for (int i = 0; i < track.PointCount(); ++i) {
        // Anchors win over the handles lying on them.
        const float slack = i % 3 == 0 ? 2.0f : 0.0f;
        // An anchor counts as two pixels nearer than it is: one 10 pixels away scores 8 and beats
        // a handle at 9. It can therefore be taken from just under 20 pixels, a handle from just
        // under 18.
        const float pixels = (OnScreen(track[i]) - screen).Magnitude() - slack;
        if (pixels < best) {
            best = pixels;
            picked = i;
        }
    }
    if (picked < 0) {
        return false;
    }
    _selected = {Selection::What::Point, picked, Kind::Enemy};
    _dragHeight = track[picked].y;
    _message = picked % 3 == 0 ? "anchor " + std::to_string(picked / 3)
                               : "handle " + std::to_string(picked);
    return true;
}

// Friends and enemies compete in one search, so the nearest piece wins whatever its kind; at equal
// distance the one met first stays.
bool EditorWindow::PickPiece(engine::Vec2 screen) {
    float best = kPickPixels;
    std::optional<Selection> picked;
    for (Kind kind : {Kind::Friend, Kind::Enemy}) {
        const auto& pieces = _editor.Pieces(kind);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const float pixels = (OnScreen(PiecePosition(pieces[i])) - screen).Magnitude();
            if (pixels < best) {
                best = pixels;
                picked = Selection{Selection::What::Piece, static_cast<int>(i), kind};
            }
        }
    }
    if (!picked) {
        return false;
    }
    _selected = *picked;
    const auto& pieces = _editor.Pieces(_selected.kind);
    const LevelData::Placement& piece = pieces[static_cast<std::size_t>(_selected.index)];
    _message = std::string(KindName(_selected.kind)) + " " + std::to_string(_selected.index) +
               ": level " + std::to_string(piece.level) + ", shape " + TypeText(piece.type);
    return true;
}

// A miss, or a click more than kPlaceReach to either side of the centre line, clears the selection
// and the message.
void EditorWindow::PlaceAt(engine::Vec2 screen) {
    const std::optional<OnTrack> on = TrackUnder(screen);
    if (!on || std::abs(on->x) > kPlaceReach) {
        _selected = {};
        _message.clear();
        return;
    }
    LevelData::Placement piece;
    piece.distance = on->distance;
    piece.x = on->x;
    std::string why;
    if (!_editor.Place(_placeKind, piece, why)) {
        _message = why;
        return;
    }
    const auto& pieces = _editor.Pieces(_placeKind);
    // Selecting the last index relies on Place adding the new piece at the end of its list.
    _selected = {Selection::What::Piece, static_cast<int>(pieces.size()) - 1, _placeKind};
    // The same press goes on as a drag, so the piece can be slid into position before the button
    // is released.
    _dragging = true;
    _message = std::string(KindName(_placeKind)) + " placed";
    Follow();
}

void EditorWindow::AddPointAtEnd() {
    const Brevane::TrackBuilder::Track& track = _editor.level().track;
    const engine::Vec3 last = track[track.PointCount() - 1];
    // The new anchor continues the line from the last handle through the last anchor: handle at z
    // 35 and anchor at z 40 give one at z 60. When the two coincide there is no direction, and
    // forward is used.
    engine::Vec3 along = (last - track[track.PointCount() - 2]).Normalized();
    if (along == engine::Vec3::Zero()) {
        along = engine::Vec3::Forward();
    }
    std::string why;
    Done(_editor.AddPoint(last + along * kNewSegmentLength, why), why, "anchor added");
}

void EditorWindow::InsertPointUnder(engine::Vec2 screen) {
    std::optional<engine::Vec3> at = Ground(screen, 0.0f);
    if (!at) {
        return;
    }
    // The whole part of the time is the segment and the fraction is the place within it. On a
    // track of three segments the very end is 3.0, which becomes segment 2 with t 1.0, held to
    // 0.95.
    const float time = _measured.EvaluateNearestTimeOnCurve(*at, kNearestResolution);
    const int segment = std::min(static_cast<int>(time), _measured.SegmentCount() - 1);
    const float t =
        std::clamp(time - static_cast<float>(segment), kInsertMargin, 1.0f - kInsertMargin);
    std::string why;
    Done(_editor.InsertPoint(segment, t, why), why,
         "anchor inserted in segment " + std::to_string(segment));
}

void EditorWindow::ToggleSegmentUnder(engine::Vec2 screen) {
    std::optional<engine::Vec3> at = Ground(screen, 0.0f);
    if (!at) {
        return;
    }
    const float time = _measured.EvaluateNearestTimeOnCurve(*at, kNearestResolution);
    const int segment = std::min(static_cast<int>(time), _measured.SegmentCount() - 1);
    const auto& status = _editor.level().track.SegmentStatus();
    // A track read without a status list has every segment on.
    const bool on = status && !(*status)[static_cast<std::size_t>(segment)];
    std::string why;
    Done(_editor.SetSegment(segment, on, why), why,
         "segment " + std::to_string(segment) + (on ? " on" : " off"));
}

void EditorWindow::DeleteSelection() {
    std::string why;
    // Only anchors can be removed: point 6 is anchor 2, while point 7 is a handle and falls
    // through to the message.
    if (_selected.what == Selection::What::Point && _selected.index % 3 == 0) {
        Done(_editor.RemovePoint(_selected.index / 3, why), why, "anchor removed");
    } else if (_selected.what == Selection::What::Piece) {
        Done(_editor.DeletePiece(_selected.kind, _selected.index, why), why,
             std::string(KindName(_selected.kind)) + " removed");
    } else {
        _message = "select an anchor or a piece to delete";
        return;
    }
    // The selection goes even when the removal was refused; after a successful one its index could
    // name a different piece.
    _selected = {};
}

// An undo can take away the piece that was selected.
const LevelData::Placement* EditorWindow::SelectedPiece() const {
    // The pointer leads into the editor's own list, so callers take what they need from it before
    // they make an edit.
    if (_selected.what != Selection::What::Piece) {
        return nullptr;
    }
    const auto& pieces = _editor.Pieces(_selected.kind);
    const auto index = static_cast<std::size_t>(_selected.index);
    return index < pieces.size() ? &pieces[index] : nullptr;
}

void EditorWindow::StepLevel(int by) {
    const LevelData::Placement* piece = SelectedPiece();
    if (!piece) {
        _message = "select a piece to change its level";
        return;
    }
    const int level = std::max(1, piece->level + by);
    std::string why;
    Done(_editor.SetPieceLevel(_selected.kind, _selected.index, level, why), why,
         std::string(KindName(_selected.kind)) + " level " + std::to_string(level));
}

void EditorWindow::CycleType(int by) {
    std::string why;
    // The boss is what changes unless an enemy is selected; a selected friend, a selected point or
    // no selection all lead there.
    const LevelData::Placement* enemy = _selected.kind == Kind::Enemy ? SelectedPiece() : nullptr;
    if (enemy) {
        const std::optional<PieceTypes> type = StepType(enemy->type, by);
        Done(_editor.SetPieceType(Kind::Enemy, _selected.index, type, why), why,
             "enemy shape " + TypeText(type));
    } else {
        const std::optional<PieceTypes> type = StepType(_editor.level().bossType, by);
        Done(_editor.SetBoss(_editor.level().bossLevel, type, why), why,
             "boss shape " + TypeText(type));
    }
}

bool EditorWindow::PointerOnSelectedPiece() const {
    const LevelData::Placement* piece = SelectedPiece();
    return piece && (OnScreen(PiecePosition(*piece)) - _pointer).Magnitude() < kPickPixels;
}

// A wheel turned over the selected piece changes what it is: an enemy its shape, a friend its
// level (a friend's shape is its level's). A smooth wheel's fractions add up to whole notches.
void EditorWindow::TurnSelectedPiece(float notches) {
    _shownStale = true;
    _wheelTurn += notches;
    // The cast cuts toward zero, so both directions behave alike: three turns of 0.4 make 1.2,
    // which is one step with 0.2 left over, and -1.2 gives one step back with -0.2 left.
    const int steps = static_cast<int>(_wheelTurn);
    _wheelTurn -= static_cast<float>(steps);
    for (int i = 0; i < std::abs(steps); ++i) {
        const int by = steps > 0 ? 1 : -1;
        if (_selected.kind == Kind::Enemy) {
            CycleType(by);
        } else {
            StepLevel(by);
        }
    }
}

void EditorWindow::Play() {
    if (!_problems.empty()) {
        _message = "cannot play: " + _problems.front();
        return;
    }
    std::vector<std::string> problems;
    // Play gets the whole text of the level, unlike the editing view, which leaves refused pieces
    // out. That is why any known problem stops it above.
    if (!_play.Build(_editor.file().filename().string(), _editor.Text(), true, _view, problems)) {
        _message = "cannot play: " + (problems.empty() ? std::string("?") : problems.front());
        return;
    }
    _playing = true;
}

void EditorWindow::Prove() {
    if (!_problems.empty()) {
        _proof = "cannot prove: " + _problems.front();
        return;
    }
    // The prover runs to its end within this call, so the window shows no new frame until it
    // returns.
    _proof = _prover(_editor.file().filename().string(), _editor.Text());
}

void EditorWindow::Measure() {
    // A copy is measured, so the edited track itself is left untouched. Piece distances are read
    // against this copy, which ties its resolution to the one LevelData uses for placements.
    _measured = _editor.level().track;
    _measured.EvaluateParameters(LevelData::kPlacementResolution, true);
}

void EditorWindow::Follow() {
    // Measuring comes before the early return because picking and marks need the new track even
    // when no world is shown. The shown world then gets the edited track in place, without being
    // built again.
    Measure();
    if (!_edit.built()) {
        return;
    }
    if (auto* info = _edit.session().world().FindFirst<Brevane::TrackBuilder::TrackInfo>()) {
        if (info->Track) {
            *info->Track = _editor.level().track;
        }
    }
}

void EditorWindow::Rebuild() {
    _shownStale = true;
    Measure();
    if (_edit.camera) {
        // The camera belongs to the world that Build is about to replace, so its position is saved
        // first and handed to the new one.
        _view = *_edit.camera;
    }
    _problems = _editor.Problems();
    const LevelContents& level = _editor.level();
    _refusedFriends.assign(level.friends.size(), false);
    _refusedEnemies.assign(level.enemies.size(), false);
    for (const std::string& problem : _problems) {
        // A problem that names no piece marks nothing red and appears only among the words.
        if (const auto piece = LevelEditor::PieceNamedIn(problem)) {
            auto& refused = piece->kind == Kind::Friend ? _refusedFriends : _refusedEnemies;
            if (piece->index < refused.size()) {
                refused[piece->index] = true;
            }
        }
    }
    // The view leaves out what the loader refuses, so the rest can still be seen as in play.
    LevelContents shown = level;
    for (Kind kind : {Kind::Friend, Kind::Enemy}) {
        auto& pieces = kind == Kind::Friend ? shown.friends : shown.enemies;
        const auto& refused = kind == Kind::Friend ? _refusedFriends : _refusedEnemies;
        // The kept pieces are moved forward in their order: of five with 1 and 3 refused, 0, 2 and
        // 4 remain. Only this copy shrinks; marks and selection go on using the editor's full
        // indices.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!refused[i]) {
                pieces[kept++] = pieces[i];
            }
        }
        pieces.resize(kept);
    }
    std::vector<std::string> ignored;
    // The problems of this build are not shown, as _problems already holds those of the full
    // level.
    _edit.Build(_editor.file().filename().string(), LevelEditor::TextOf(shown), false, _view,
                ignored);
}

// The flags date from the last Rebuild. A piece placed since then lies past their end and counts
// as not refused until the pointer is released.
bool EditorWindow::Refused(Kind kind, int index) const {
    const auto& refused = kind == Kind::Friend ? _refusedFriends : _refusedEnemies;
    return static_cast<std::size_t>(index) < refused.size() &&
           refused[static_cast<std::size_t>(index)];
}

void EditorWindow::UpdateMarks() {
    if (!_edit.marks) {
        return;
    }
    std::vector<EditorMarks::Mark>& marks = _edit.marks->marks;
    marks.clear();
    for (Kind kind : {Kind::Friend, Kind::Enemy}) {
        const auto& pieces = _editor.Pieces(kind);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int index = static_cast<int>(i);
            const bool refused = Refused(kind, index);
            const bool selected = _selected.what == Selection::What::Piece &&
                                  _selected.kind == kind && _selected.index == index;
            // Selection wins over refusal in colour, so a selected refused piece is told apart by
            // its solid mark.
            const engine::Color color = selected               ? kSelectedMark
                                        : refused              ? kRefusedMark
                                        : kind == Kind::Friend ? kFriendMark
                                                               : kEnemyMark;
            // Solid only where refused, so that a selected piece still shows through.
            marks.push_back({PiecePosition(pieces[i]) + engine::Vec3{0.0f, 0.6f, 0.0f},
                             selected ? 1.6f : 1.2f, color, refused});
        }
    }
    // An undo can shorten the track, so the selected index is checked against the present number
    // of points before it is used.
    if (_selected.what == Selection::What::Point &&
        _selected.index < _editor.level().track.PointCount()) {
        marks.push_back({_editor.level().track[_selected.index], 1.5f, kSelectedMark, true});
    }
}

void EditorWindow::UpdateWords() {
    if (_edit.help.empty()) {
        return;
    }
    // Each label takes the line of kHelp with its own index, so there must not be more labels than
    // lines there.
    for (std::size_t i = 0; i < _edit.help.size(); ++i) {
        _edit.help[i]->SetText(kHelp[i]);
    }
    std::vector<std::pair<std::string, engine::Color>> lines;
    if (!_message.empty()) {
        AddWrapped(lines, _message, kWords);
    }
    if (!_proof.empty()) {
        AddWrapped(lines, _proof, kWords);
    }
    for (const std::string& problem : _problems) {
        AddWrapped(lines, problem, kBadWords);
    }
    if (_problems.empty()) {
        const LevelContents& level = _editor.level();
        lines.push_back({std::to_string(level.friends.size()) + " friends, " +
                             std::to_string(level.enemies.size()) + " enemies, boss level " +
                             std::to_string(level.bossLevel) + ": the level loads",
                         kGoodWords});
    }
    // Lines beyond the last label are dropped, so the order above is a ranking: message, proof,
    // then problems. Labels left over are emptied, or they would keep the words of the time
    // before.
    for (std::size_t i = 0; i < _edit.status.size(); ++i) {
        engine::Text& text = *_edit.status[i];
        text.SetText(i < lines.size() ? lines[i].first : "");
        text.SetColor(i < lines.size() ? lines[i].second : kWords);
    }
}

std::optional<engine::Vec3> EditorWindow::Ground(engine::Vec2 screen, float height) const {
    const engine::Camera* camera = _edit.MainCamera();
    if (!camera || !_edit.camera) {
        return std::nullopt;
    }
    return _edit.camera->GroundPoint(*camera, screen, height);
}

// Gives a ground position as a placement stores it, the reverse of PiecePosition. With the centre
// at x 0 and right along +x, a click at x 1.5 gives an offset of 1.5; on the other side it is
// negative.
std::optional<EditorWindow::OnTrack> EditorWindow::TrackUnder(engine::Vec2 screen) const {
    std::optional<engine::Vec3> at = Ground(screen, 0.0f);
    if (!at) {
        return std::nullopt;
    }
    const float time = _measured.EvaluateNearestTimeOnCurve(*at, kNearestResolution);
    const float distance = _measured.GetDistanceFromTime(time);
    const TrackPlacement centre = TrackPlacement::At(_measured, distance, 0.0f);
    const engine::Vec3 right = centre.rotation * engine::Vec3::Right();
    return OnTrack{distance, engine::Vec3::Dot(*at - centre.position, right)};
}

engine::Vec3 EditorWindow::PiecePosition(const LevelData::Placement& piece) const {
    return TrackPlacement::At(_measured, piece.distance, piece.x).position;
}

// The position given for nowhere is so far off that comparing it with kPickPixels fails, so
// callers need no test of their own.
engine::Vec2 EditorWindow::OnScreen(const engine::Vec3& world) const {
    // Behind the camera, or with no camera, is nowhere the pointer can be.
    constexpr engine::Vec2 kNowhere{-1e6f, -1e6f};
    const engine::Camera* camera = _edit.MainCamera();
    if (!camera) {
        return kNowhere;
    }
    const engine::Vec3 p = camera->WorldToScreenPoint(world);
    return p.z > 0.0f ? engine::Vec2{p.x, p.y} : kNowhere;
}
