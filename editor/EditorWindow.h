#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorCamera.h"
#include "editor/EditorPreview.h"
#include "editor/LevelEditor.h"
#include "engine/input/DeskInput.h"

namespace engine {
class Input;
}

// The editor in the game's window. The mouse picks and drags anchors, handles and pieces; a
// click on the road places a piece there; keys do the rest (the top line lists them). Every
// change goes through the LevelEditor, then the level is built again as it would be saved, and
// the pieces the loader refuses are marked red with its words at the bottom.
class EditorWindow {
public:
    // Plays the level both ways as the level proof does; one line saying how each run ended.
    using Prover = std::function<std::string(const std::string& fileName, const std::string& text)>;

    EditorWindow(LevelEditor& editor, Prover prover);

    // Builds the first view; needs the window's GL context current.
    bool Start(std::string& error);
    void Frame(float seconds, const engine::Input& input);

    bool playing() const { return _playing; }
    // Where a point of the level is on the screen as the editor shows it.
    engine::Vec2 OnScreen(const engine::Vec3& world) const;

private:
    struct Selection {
        enum class What { Nothing, Point, Piece } what = What::Nothing;
        int index = 0;
        LevelEditor::PieceKind kind = LevelEditor::PieceKind::Enemy;
    };
    struct OnTrack {
        float distance = 0.0f;
        float x = 0.0f;
    };

    void EditFrame(float seconds, const engine::Input& input);
    void PlayFrame(float seconds, const engine::Input& input);
    void HandleKey(const engine::DeskInput::KeyPress& press, const engine::DeskInput& desk);
    void HandleEditKey(int key, const engine::DeskInput& desk);
    void HandleTouch(const engine::Input& input);
    void PointerDown(engine::Vec2 screen);
    void PointerMoved(engine::Vec2 screen);
    void PointerUp();
    bool PickPoint(engine::Vec2 screen);
    bool PickPiece(engine::Vec2 screen);
    void PlaceAt(engine::Vec2 screen);

    void AddPointAtEnd();
    void InsertPointUnder(engine::Vec2 screen);
    void ToggleSegmentUnder(engine::Vec2 screen);
    void DeleteSelection();
    void StepLevel(int by);
    void CycleType();
    void Play();
    void Prove();
    // The outcome of an operation: on success the level is shown again as it now is.
    void Done(bool changed, const std::string& why, const std::string& what);

    // After a change: measures the track, asks the loader, builds the view again.
    void Rebuild();
    // During a drag: only the track's guides and the marks follow.
    void Follow();
    void Measure();
    void UpdateMarks();
    void UpdateWords();

    std::optional<engine::Vec3> Ground(engine::Vec2 screen, float height) const;
    std::optional<OnTrack> TrackUnder(engine::Vec2 screen) const;
    engine::Vec3 PiecePosition(const LevelData::Placement& piece) const;
    bool Refused(LevelEditor::PieceKind kind, int index) const;

    LevelEditor& _editor;
    Prover _prover;
    EditorPreview _edit;
    EditorPreview _play;
    EditorCamera _view;
    bool _playing = false;
    Brevane::TrackBuilder::Track _measured{engine::Vec3{}};
    std::vector<std::string> _problems;
    std::vector<bool> _refusedFriends;
    std::vector<bool> _refusedEnemies;
    Selection _selected;
    bool _dragging = false;
    float _dragHeight = 0.0f;
    LevelEditor::PieceKind _placeKind = LevelEditor::PieceKind::Enemy;
    engine::Vec2 _pointer;
    std::string _message;
    std::string _proof;
    bool _shownStale = true;
};
