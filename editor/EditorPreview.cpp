/*
 * Runs the level being edited as a real game session with temporary folders of its own. Build
 * starts the new session first and swaps it in only once it is running, so a level that fails to
 * start leaves the earlier preview in place. Frame passes the input on and advances the session;
 * it needs a successful Build before it, whereas MainCamera answers null without one.
 */
#include "editor/EditorPreview.h"

#include "editor/EditorCamera.h"
#include "editor/EditorMarks.h"
#include "editor/LevelCheck.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kLineHeight = 34.0f;
constexpr float kLetters = 24.0f;
constexpr float kHelpHeight = 28.0f;
constexpr float kHelpLetters = 19.0f;
constexpr engine::Color kRim{0.04f, 0.06f, 0.12f, 0.95f};

engine::Text& AddLine(engine::World& world, engine::Scenode& canvas, engine::Vec2 anchor, float y,
                      float letters) {
    engine::Scenode& node = world.CreateNode("EditorLine", &canvas);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = {0.0f, y};
    rect.sizeDelta = {700.0f, kLineHeight};
    auto& text = node.AddComponent<engine::Text>();
    text.fontSize = letters;
    text.outlineColor = kRim;
    text.outlineWidth = 2.0f;
    return text;
}

}  // namespace

bool EditorPreview::Build(const std::string& fileName, const std::string& text, bool play,
                          const EditorCamera& view, std::vector<std::string>& problems) {
    auto levels = std::make_unique<TempDataDir>();
    auto data = std::make_unique<TempDataDir>();
    std::string error;
    if (!levels->Create(error) || !data->Create(error)) {
        problems.push_back(error);
        return false;
    }
    if (!LevelCheck::WriteAlone(levels->path(), fileName, text)) {
        problems.push_back("cannot write the level into " + levels->path().string());
        return false;
    }
    GameSession::Options options;
    options.levelDir = levels->path();
    options.dataDir = data->path();
    options.analytics = false;
    options.flow.forceLevel = true;
    // The folder was written with this level alone, so index 0 is the one being edited.
    options.flow.forceLevelIndex = 0;
    options.flow.autoAdvance = false;
    auto session = std::make_unique<GameSession>();
    if (!session->Start(options, problems)) {
        return false;
    }
    // The old session goes before the new one moves in. Clear also destroys the camera system in
    // the old world, so view must not refer to that one.
    Clear();
    _session = std::move(session);
    _levels = std::move(levels);
    _data = std::move(data);
    if (play) {
        _session->world().AddSystem<engine::Renderer>();
    } else {
        AddEditorLayer(view);
    }
    return true;
}

const engine::Camera* EditorPreview::MainCamera() const {
    return _session ? engine::Camera::Main(_session->world()) : nullptr;
}

void EditorPreview::Clear() {
    // These point into the session's world, so they are emptied before it goes.
    camera = nullptr;
    marks = nullptr;
    help.clear();
    status.clear();
    // The session is destroyed before the folders it was started with.
    _session.reset();
    _levels.reset();
    _data.reset();
}

// The game's own interface (level label, pause button, hints) is for play and stays hidden.
void EditorPreview::AddEditorLayer(const EditorCamera& view) {
    engine::World& world = _session->world();
    // Added before the renderer, so the main camera is in place when drawing starts.
    camera = &world.AddSystem<EditorCamera>(view);
    world.AddSystem<engine::Renderer>().drawGuides = true;
    if (engine::Scenode* gameCanvas = _session->interface().popupLayer->parent()) {
        gameCanvas->SetActive(false);
    }
    marks = &world.CreateNode("EditorMarks").AddComponent<EditorMarks>();
    engine::Scenode& canvas = world.CreateNode("EditorCanvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < kHelpLines; ++i) {
        help.push_back(&AddLine(world, canvas, {0.5f, 1.0f},
                                -24.0f - kHelpHeight * static_cast<float>(i), kHelpLetters));
    }
    for (int i = 0; i < kStatusLines; ++i) {
        status.push_back(&AddLine(world, canvas, {0.5f, 0.0f},
                                  30.0f + kLineHeight * static_cast<float>(kStatusLines - 1 - i),
                                  kLetters));
    }
}

void EditorPreview::Frame(float seconds, const engine::Input& input, bool play) {
    engine::Input& worldInput = _session->world().input();
    worldInput.SetScreenSize(input.screenWidth(), input.screenHeight());
    if (play) {
        worldInput.SetTouches(input.touches());
    } else {
        // While editing, touches are kept from the game, so they do not steer it.
        worldInput.ClearTouches();
    }
    _session->Frame(seconds);
}
