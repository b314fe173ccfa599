#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Composition/GameSession.h"
#include "tools/TempDataDir.h"

namespace engine {
class Camera;
class Input;
class Text;
}  // namespace engine

class EditorCamera;
class EditorMarks;

// The level shown in the game's own world, built from the text a save would write, so the road,
// the props and the pieces are those of play. To edit, it stands at the start with nobody's
// finger on it, seen through the editor's camera with the guides drawn and a few lines of the
// editor's words over it; to play, it runs as the game does.
class EditorPreview {
public:
    static constexpr int kHelpLines = 3;
    static constexpr int kStatusLines = 5;

    // Builds a fresh world for the level in place of the one before; false with `problems`
    // when the text does not load, keeping the one before. Needs the window's GL context.
    bool Build(const std::string& fileName, const std::string& text, bool play,
               const EditorCamera& view, std::vector<std::string>& problems);
    bool built() const { return _session != nullptr; }
    // Drops the world and its folders.
    void Clear();
    GameSession& session() { return *_session; }
    const engine::Camera* MainCamera() const;

    // Set only in an editing build.
    EditorCamera* camera = nullptr;
    EditorMarks* marks = nullptr;
    std::vector<engine::Text*> help;
    std::vector<engine::Text*> status;

    // One frame; the touches reach the game only when it is played.
    void Frame(float seconds, const engine::Input& input, bool play);

private:
    void AddEditorLayer(const EditorCamera& view);

    std::unique_ptr<TempDataDir> _levels;
    std::unique_ptr<TempDataDir> _data;
    std::unique_ptr<GameSession> _session;
};
