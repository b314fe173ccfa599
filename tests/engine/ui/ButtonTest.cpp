/*
 * Plays scripted touches through whole world frames and checks the press, release and click events
 * that buttons raise. The rig owns a world with one canvas, puts buttons on it that count their
 * events into the test's own counters, and runs one frame per list of touches. A press is
 * remembered from frame to frame, so the order of the frames is the gesture. The last test queries
 * the buttons directly and runs no frame.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// On the 720x1280 reference screen, so one reference pixel is one screen pixel.
constexpr Vec2 kInside{150, 150};
// The button spans x 100 to 300 and y 100 to 200, so (150, 150) hits it, while this point misses
// it but is still on the screen.
constexpr Vec2 kOutside{500, 900};

struct Counts {
    int down = 0;
    int up = 0;
    int clicks = 0;
};

struct ButtonRig {
    ButtonRig() {
        world.input().SetScreenSize(720, 1280);
        canvas.AddComponent<Canvas>();
    }

    // A 200x100 button with its bottom-left corner at (100, 100).
    Button& AddButton(Counts& counts) {
        // Each call uses the same parent and rectangle, so a second button lies exactly over the
        // first.
        Scenode& node = world.CreateNode("Button", &canvas);
        auto& rect = node.AddComponent<RectTransform>();
        rect.SetAnchor({0, 0});
        rect.anchoredPosition = {100, 100};
        rect.sizeDelta = {200, 100};
        auto& button = node.AddComponent<Button>();
        // The callbacks keep a reference to counts, so it must stay alive for every frame run
        // afterwards.
        button.onPointerDown.Add([&counts] { ++counts.down; });
        button.onPointerUp.Add([&counts] { ++counts.up; });
        button.onClick.Add([&counts] { ++counts.clicks; });
        return button;
    }

    void Frame(const std::vector<Touch>& touches) {
        // Touches go in first because the frame below has to see them; an empty list means no
        // finger is on the screen.
        world.input().SetTouches(touches);
        world.Frame(1.0f / 60.0f);
    }

    World world;
    // Initialized from world, so it must stay declared after it.
    Scenode& canvas = world.CreateNode("Canvas");
};

Touch Finger(TouchPhase phase, Vec2 position, int fingerId = 0) {
    Touch touch;
    touch.phase = phase;
    touch.position = position;
    touch.fingerId = fingerId;
    return touch;
}

constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto S = TouchPhase::Stationary;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Canceled;

// A press belongs to the finger that began inside. It gives one release however it ends, and a
// click only if that same finger lifts inside. When finger 1 lifts inside, finger 0 still holds
// the press and then lifts outside: 1 down, 1 up, 0 clicks.
TEST(ButtonTest, GesturesPressReleaseAndClickByTheFingerThatWentDownInside) {
    struct Case {
        const char* name;
        std::vector<std::vector<Touch>> frames;
        Counts expected;
    };
    // In the vanished-finger case the empty frame ends the press, so the Ended touch after it
    // finds nothing held and cannot click.
    const Case cases[] = {
        {"tap inside", {{Finger(B, kInside)}, {Finger(E, kInside)}}, {1, 1, 1}},
        {"held, then lifted inside",
         {{Finger(B, kInside)}, {Finger(S, kInside)}, {Finger(S, kInside)}, {Finger(E, kInside)}},
         {1, 1, 1}},
        {"lifted outside",
         {{Finger(B, kInside)}, {Finger(M, kOutside)}, {Finger(E, kOutside)}},
         {1, 1, 0}},
        {"dragged out and back in",
         {{Finger(B, kInside)}, {Finger(M, kOutside)}, {Finger(E, kInside)}},
         {1, 1, 1}},
        {"went down outside, lifted inside",
         {{Finger(B, kOutside)}, {Finger(M, kInside)}, {Finger(E, kInside)}},
         {0, 0, 0}},
        {"cancelled inside", {{Finger(B, kInside)}, {Finger(C, kInside)}}, {1, 1, 0}},
        {"finger vanished before lifting",
         {{Finger(B, kInside)}, {}, {Finger(E, kInside)}},
         {1, 1, 0}},
        {"another finger lifts inside",
         {{Finger(B, kInside, 0)},
          {Finger(S, kOutside, 0), Finger(E, kInside, 1)},
          {Finger(E, kOutside, 0)}},
         {1, 1, 0}},
        {"second finger taps while the first is elsewhere",
         {{Finger(S, kOutside, 0), Finger(B, kInside, 1)},
          {Finger(S, kOutside, 0), Finger(E, kInside, 1)}},
         {1, 1, 1}},
        {"two taps",
         {{Finger(B, kInside)},
          {Finger(E, kInside)},
          {},
          {Finger(B, kInside)},
          {Finger(E, kInside)}},
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonRig rig;
        Counts counts;
        rig.AddButton(counts);
        for (const auto& touches : c.frames) {
            rig.Frame(touches);
        }
        EXPECT_EQ(counts.down, c.expected.down);
        EXPECT_EQ(counts.up, c.expected.up);
        EXPECT_EQ(counts.clicks, c.expected.clicks);
    }
}

TEST(ButtonTest, ButtonsThatCannotBeUsedIgnoreTaps) {
    struct Case {
        const char* name;
        void (*disable)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"behaviour disabled", [](Button& b) { b.setEnabled(false); }},
        {"node inactive", [](Button& b) { b.node().SetActive(false); }},
        {"parent inactive", [](Button& b) { b.node().parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonRig rig;
        Counts counts;
        // The change is made before any frame runs, so the button is unusable when the touch
        // begins. The last case switches off the canvas node, which is the button's parent.
        c.disable(rig.AddButton(counts));
        rig.Frame({Finger(B, kInside)});
        rig.Frame({Finger(E, kInside)});
        EXPECT_EQ(counts.down, 0);
        EXPECT_EQ(counts.clicks, 0);
    }
}

TEST(ButtonTest, TurningInteractableOffWhileHeldReleasesWithoutAClick) {
    ButtonRig rig;
    Counts counts;
    Button& button = rig.AddButton(counts);
    rig.Frame({Finger(B, kInside)});
    // The finger still lifts inside in the next frame, which would click if interactable counted
    // only at the moment of the press.
    button.interactable = false;
    rig.Frame({Finger(E, kInside)});
    EXPECT_EQ(counts.up, 1);
    EXPECT_EQ(counts.clicks, 0);
    EXPECT_FALSE(button.isPressed());
}

TEST(ButtonTest, HidingAHeldButtonDropsThePressSoItDoesNotClickLater) {
    ButtonRig rig;
    Counts counts;
    Button& button = rig.AddButton(counts);
    rig.Frame({Finger(B, kInside)});
    button.node().SetActive(false);
    // The finger stays down while the node is hidden, and the node is back before it lifts. A
    // press that survived the hiding would therefore click in the last frame.
    rig.Frame({Finger(S, kInside)});
    button.node().SetActive(true);
    rig.Frame({Finger(E, kInside)});
    EXPECT_EQ(counts.clicks, 0);
    EXPECT_FALSE(button.isPressed());
}

// Every button tests the touches on its own: one tap clicks all that lie under it.
TEST(ButtonTest, OverlappingButtonsAreAllClickedByOneTap) {
    ButtonRig rig;
    Counts below;
    Counts above;
    rig.AddButton(below);
    rig.AddButton(above);
    rig.Frame({Finger(B, kInside)});
    rig.Frame({Finger(E, kInside)});
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(above.clicks, 1);
}

TEST(ButtonTest, SpriteSwapShowsThePressedPictureOnlyWhileHeld) {
    ButtonRig rig;
    Counts counts;
    Button& button = rig.AddButton(counts);
    auto& image = button.node().AddComponent<Image>();
    const Sprite rest(1, 1, {1, 2, 3, 4});
    const Sprite pressed(1, 1, {5, 6, 7, 8});
    const Sprite clicked(1, 1, {9, 9, 9, 9});
    // Only the image is given this picture, so the button has to take it from there to put it back
    // after the release.
    image.sprite = rest;
    button.transition = Button::Transition::SpriteSwap;
    button.spriteState.pressedSprite = pressed;
    // The first gesture below ends outside, so this does not run and the rest picture returns; the
    // second ends inside and does run it.
    button.onClick.Add([&] { image.sprite = clicked; });

    rig.Frame({Finger(B, kInside)});
    EXPECT_TRUE(image.sprite == pressed);
    rig.Frame({Finger(M, kOutside)});
    EXPECT_TRUE(image.sprite == pressed);
    rig.Frame({Finger(E, kOutside)});
    EXPECT_TRUE(image.sprite == rest);

    // A click that shows a new picture keeps it: the swap restores before the click runs.
    rig.Frame({Finger(B, kInside)});
    rig.Frame({Finger(E, kInside)});
    EXPECT_TRUE(image.sprite == clicked);
}

// The pause menu's buttons must answer while game time stands still.
TEST(ButtonTest, ClicksWhileTimeIsStopped) {
    ButtonRig rig;
    Counts counts;
    rig.AddButton(counts);
    // Frames still receive 1/60 second each; only the scaled game time stops.
    rig.world.time().setTimeScale(0.0f);
    rig.Frame({Finger(B, kInside)});
    rig.Frame({Finger(E, kInside)});
    EXPECT_EQ(counts.clicks, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Button, AnyAtAnswersForShownInteractableButtonsOfItsOwnWorldOnly) {
    struct Case {
        const char* note;
        void (*change)(Button&);
        Vec2 at;
        bool expected;
    };
    const Case cases[] = {
        {"inside a shown button", [](Button&) {}, kInside, true},
        {"beside it", [](Button&) {}, kOutside, false},
        {"not interactable", [](Button& b) { b.interactable = false; }, kInside, false},
        {"hidden", [](Button& b) { b.node().SetActive(false); }, kInside, false},
        {"switched off", [](Button& b) { b.setEnabled(false); }, kInside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        ButtonRig rig;
        // Has a canvas but no button, so a hit in this world could only come from the first rig's
        // button.
        ButtonRig other;
        Counts counts;
        Button& button = rig.AddButton(counts);
        c.change(button);
        EXPECT_EQ(Button::AnyAt(rig.world, c.at), c.expected);
        EXPECT_FALSE(Button::AnyAt(other.world, c.at)) << "another world has no buttons";
    }
}

}  // namespace
}  // namespace engine
