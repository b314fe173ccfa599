/*
 * Drives the editor window frame by frame with made-up touches, keys and mouse input, and checks
 * the level, the saved file or the picture's geometry. The fixture opens a new level in a
 * temporary folder and renders it offscreen. Tests ask the window where a point of the level
 * appears on screen and touch there, so they don't depend on fixed camera numbers. Touch, Key and
 * Drag all end in Frames, which feeds the window.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "editor/EditorWindow.h"
#include "editor/LevelEditor.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

// The editor in an offscreen picture, driven by the touches and keys a window would hand it.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Without an offscreen context the tests are skipped, not failed, so they can run on
        // machines that can't render.
        if (!context.Create(kWidth, kHeight, error)) {
            GTEST_SKIP() << "offscreen rendering unavailable: " << error;
        }
        ASSERT_TRUE(editor.Open(file, error)) << error;
        // Stands in for the real proof: it records the name and text it was given, so a test can
        // check what would have been proved.
        window = std::make_unique<EditorWindow>(
            editor, [this](const std::string& name, const std::string& text) {
                proved.push_back(name + "\n" + text);
                return std::string("proof: checked");
            });
        ASSERT_TRUE(window->Start(error)) << error;
        // Three frames without input pass before the test body starts.
        Frames({}, engine::DeskInput{}, 3);
    }

    // A shorthand for input made of touches and key presses only, with the wheel and pointer left
    // at their defaults.
    void Frames(const std::vector<engine::Touch>& touches,
                const std::vector<engine::DeskInput::KeyPress>& keys, int count = 1) {
        engine::DeskInput desk;
        desk.keys = keys;
        Frames(touches, desk, count);
    }
    // The touches and the desk reach the first frame only.
    void Frames(const std::vector<engine::Touch>& touches, const engine::DeskInput& desk,
                int count) {
        // Later frames get empty input, so a key press or wheel turn counts once however many
        // frames are run.
        for (int i = 0; i < count; ++i) {
            engine::Input input;
            input.SetScreenSize(kWidth, kHeight);
            input.SetTouches(i == 0 ? touches : std::vector<engine::Touch>{});
            input.SetDesk(i == 0 ? desk : engine::DeskInput{});
            window->Frame(kFrame, input);
        }
    }

    static engine::Touch Finger(engine::Vec2 at, engine::TouchPhase phase) {
        engine::Touch touch;
        touch.position = at;
        touch.phase = phase;
        return touch;
    }
    void Touch(engine::Vec2 at, engine::TouchPhase phase) { Frames({Finger(at, phase)}, {}); }
    void Key(int key, bool control = false, bool shift = false) {
        Frames({}, {{key, control, shift}});
    }
    // Four frames: down, halfway, at the goal and up. The stop halfway makes the drag pass through
    // more than one move, as a real one does.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        Touch(from, engine::TouchPhase::Began);
        Touch((from + to) * 0.5f, engine::TouchPhase::Moved);
        Touch(to, engine::TouchPhase::Moved);
        Touch(to, engine::TouchPhase::Ended);
    }

    // Members are destroyed in reverse order, so the window goes before the editor and context it
    // works with. `file` is built from `folder` and must stay below it.
    engine::GlesOffscreenContext context;
    TempDir folder;
    std::filesystem::path file = folder / "drawn.json";
    LevelEditor editor;
    std::unique_ptr<EditorWindow> window;
    std::vector<std::string> proved;
};

TEST_F(EditorWindowTest, ADraggedAnchorAndAClickedEnemyAreSaved) {
    // A new track has one segment: points 0 and 3 are its anchors, 1 and 2 their handles.
    const engine::Vec3 end = editor.level().track[3];
    Drag(window->OnScreen(end), window->OnScreen(end) + engine::Vec2{60.0f, 0.0f});
    EXPECT_GT(editor.level().track[3].x, 1.0f) << "the end anchor did not follow the drag";
    EXPECT_FLOAT_EQ(editor.level().track[3].z, end.z);
    // Handle and anchor began at the same x, so they are still equal if both moved by the same
    // amount.
    EXPECT_FLOAT_EQ(editor.level().track[2].x, editor.level().track[3].x)
        << "the anchor's handle did not come along";

    Key('e');
    // A quarter of the way along the bent track, on its centre line.
    const engine::Vec2 road = window->OnScreen(editor.level().track.EvaluateTime(0.25f));
    // Down and up at the same spot make a click, which places an enemy after the 'e' key.
    Touch(road, engine::TouchPhase::Began);
    Touch(road, engine::TouchPhase::Ended);
    ASSERT_EQ(editor.level().enemies.size(), 1u);
    const float distance = editor.level().enemies[0].distance;
    // Wide bounds, because the bend changes the exact distance. On the straight track of 45 a
    // quarter of the way would be 11.25.
    EXPECT_GT(distance, 5.0f);
    EXPECT_LT(distance, 20.0f);
    EXPECT_NEAR(editor.level().enemies[0].x, 0.0f, 0.2f);

    // The file is parsed afresh after saving, so the checks below see what was written and not the
    // editor's memory.
    Key('s', true);
    const nlohmann::json saved = nlohmann::json::parse(GambitProcess::ReadAll(file));
    EXPECT_GT(saved["track"]["points"][3][0].get<float>(), 1.0f);
    ASSERT_EQ(saved["enemies"].size(), 1u);
    EXPECT_NEAR(saved["enemies"][0]["distance"].get<float>(), distance, 0.01f);
}

TEST_F(EditorWindowTest, TheWheelZoomsAndTheRightButtonDragsTheGroundAlong) {
    const engine::Vec3 end = editor.level().track[3];
    const engine::Vec2 centre{kWidth * 0.5f, kHeight * 0.5f};
    // Distance from the screen's centre is compared, since zooming in moves a point outward
    // whichever side it lies on.
    const float before = (window->OnScreen(end) - centre).Magnitude();
    engine::DeskInput wheel;
    wheel.wheel = 2.0f;
    Frames({}, wheel, 2);
    EXPECT_GT((window->OnScreen(end) - centre).Magnitude(), before * 1.1f)
        << "zooming in did not spread the level out";

    const engine::Vec2 start = window->OnScreen(end);
    engine::DeskInput drag;
    drag.rightHeld = true;
    drag.rightDrag = {40.0f, -30.0f};
    // The pointer is given where it would be after the drag, in agreement with rightDrag.
    drag.pointer = start + drag.rightDrag;
    drag.pointerSeen = true;
    Frames({}, drag, 2);
    const engine::Vec2 moved = window->OnScreen(end) - start;
    // The ground must move by as many pixels as the pointer, within one, so that the grabbed spot
    // stays under it.
    EXPECT_NEAR(moved.x, 40.0f, 1.0f);
    EXPECT_NEAR(moved.y, -30.0f, 1.0f);
}

TEST_F(EditorWindowTest, ADragIsUndoneWholeAndRedone) {
    const std::string before = editor.Text();
    const engine::Vec3 end = editor.level().track[3];
    Drag(window->OnScreen(end), window->OnScreen(end) + engine::Vec2{-50.0f, 30.0f});
    const std::string dragged = editor.Text();
    ASSERT_NE(dragged, before);
    // The drag changed the level over several frames, yet a single undo has to restore the whole
    // text.
    Key('z', true);
    EXPECT_EQ(editor.Text(), before);
    Key('z', true, true);
    EXPECT_EQ(editor.Text(), dragged);
}

TEST_F(EditorWindowTest, KeysChangeTheLevelThroughTheEditor) {
    Key('a');
    EXPECT_EQ(editor.level().track.SegmentCount(), 2);
    Key('f');
    const engine::Vec2 road = window->OnScreen({0.0f, 0.0f, 20.0f});
    Touch(road, engine::TouchPhase::Began);
    Touch(road, engine::TouchPhase::Ended);
    ASSERT_EQ(editor.level().friends.size(), 1u);
    // The friend just placed is the one the next keys act on, without another click: '=' raises it
    // from level 1 to 2 and Delete removes it.
    Key('=');
    EXPECT_EQ(editor.level().friends[0].level, 2);
    Key(engine::DeskInput::kDelete);
    EXPECT_TRUE(editor.level().friends.empty());
    Key('b');
    EXPECT_EQ(editor.level().bossLevel, 2);
    Key('3');
    // Two themes are compared with each other, because a new level might already look like one of
    // them.
    const std::string third = editor.Text();
    Key('1');
    EXPECT_NE(editor.Text(), third) << "the theme keys change nothing";
}

TEST_F(EditorWindowTest, PlayingAndComingBackLeavesTheLevelAsItWas) {
    const std::string before = editor.Text();
    Key('p');
    EXPECT_TRUE(window->playing());
    const engine::Vec2 finger{270.0f, 300.0f};
    Touch(finger, engine::TouchPhase::Began);
    // About half a second of play. The finger is reported in the first of these frames only.
    Frames({Finger(finger, engine::TouchPhase::Stationary)}, engine::DeskInput{}, 30);
    Key(engine::DeskInput::kEscape);
    EXPECT_FALSE(window->playing());
    EXPECT_EQ(editor.Text(), before);
    Key('v');
    ASSERT_EQ(proved.size(), 1u);
    // The text handed to the proof equals the one from before playing, so the session left nothing
    // behind in it.
    EXPECT_EQ(proved[0], "drawn.json\n" + before);
}

TEST_F(EditorWindowTest, ALevelThatDoesNotLoadIsNeitherPlayedNorSaved) {
    std::string why;
    // The editor accepts an enemy at distance 500 on a road of 45; the check of the level is what
    // refuses it.
    ASSERT_TRUE(editor.Place(LevelEditor::PieceKind::Enemy, {500.0f, 0.0f, 1, std::nullopt}, why));
    Key('c');  // any change shows the level again, checked
    Key('p');
    EXPECT_FALSE(window->playing());
    Key('s', true);
    // The level was new and never saved, so the file must still be absent.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
