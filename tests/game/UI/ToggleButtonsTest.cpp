/*
 * Covers three small UI components: a button that flips a shared switch and shows its state, one
 * that hides and shows node trees, and one that shifts a button's text while it is pressed. The
 * two rigs fill in the component's fields first and then play one frame to start it. Apart from
 * the last test, which sends touches through the world, the methods are called directly and take
 * effect without a further frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/ButtonPressedDisplacement.h"
#include "game/UI/ToggleButtonBehaviour.h"
#include "game/UI/ToggleHideUI.h"

namespace {

const engine::Sprite kOnFace(1, 1, {3, 3, 3, 255});
const engine::Sprite kOffFace(1, 1, {4, 4, 4, 255});
const engine::Sprite kPressed(1, 1, {5, 5, 5, 255});
const engine::Sprite kBlank(1, 1, {6, 6, 6, 255});

struct ToggleRig {
    // A switch button on its own node with its image and button, started by one frame.
    explicit ToggleRig(bool withPressedSprite = true) {
        engine::Scenode& node = world.CreateNode("AudioToggle");
        image = &node.AddComponent<engine::Image>();
        // A picture that is neither face, so a test that finds the on face knows the component put
        // it there.
        image->sprite = kBlank;
        button = &node.AddComponent<engine::Button>();
        toggle = &node.AddComponent<ToggleButtonBehaviour>();
        toggle->onSprite = kOnFace;
        toggle->offSprite = kOffFace;
        // With no pressed picture the component leaves the button's transition at None instead of
        // SpriteSwap.
        if (withPressedSprite) {
            toggle->pressedSprite = kPressed;
        }
        toggle->toggleVariable = &audio;
        world.Frame(1.0f / 60.0f);
    }

    engine::World world;
    engine::SharedVar<bool> audio{"audioStatus", true};
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    ToggleButtonBehaviour* toggle = nullptr;
};

TEST(ToggleButtonBehaviourTest, StartsShowingTheSwitchAndSwapsInThePressedPicture) {
    ToggleRig rig;
    EXPECT_TRUE(rig.image->sprite == kOnFace);
    EXPECT_EQ(rig.button->transition, engine::Button::Transition::SpriteSwap);
    EXPECT_TRUE(rig.button->spriteState.pressedSprite == kPressed);

    ToggleRig plain(false);
    EXPECT_EQ(plain.button->transition, engine::Button::Transition::None);
}

// With no listener connected, the flip to false leaves the on face in place. Once UpdateSprite is
// registered, the flip back to true shows the on face again, and the third flip, to false, shows
// the off face; that last step proves the listener works.
TEST(ToggleButtonBehaviourTest, ToggleFlipsTheSwitchAndThePictureFollowsOnlyThroughUpdateSprite) {
    ToggleRig rig;
    rig.toggle->Toggle();
    EXPECT_FALSE(rig.audio.Value());
    EXPECT_TRUE(rig.image->sprite == kOnFace);

    rig.audio.Register([&rig](bool) { rig.toggle->UpdateSprite(); });
    rig.toggle->Toggle();
    EXPECT_TRUE(rig.audio.Value());
    EXPECT_TRUE(rig.image->sprite == kOnFace);
    rig.toggle->Toggle();
    EXPECT_TRUE(rig.image->sprite == kOffFace);
}

TEST(ToggleButtonBehaviourTest, WithoutASwitchNothingChanges) {
    ToggleRig rig;
    // The on face is already showing from the rig's first frame; without a variable both calls
    // must leave switch and picture as they are.
    rig.toggle->toggleVariable = nullptr;
    rig.toggle->Toggle();
    rig.toggle->UpdateSprite();
    EXPECT_TRUE(rig.audio.Value());
    EXPECT_TRUE(rig.image->sprite == kOnFace);
}

TEST(ToggleHideUITest, HidingThenShowingBringsBackEveryDescendant) {
    engine::World world;
    engine::Scenode& group = world.CreateNode("Group");
    engine::Scenode& child = world.CreateNode("Child", &group);
    engine::Scenode& grandchild = world.CreateNode("Grandchild", &child);
    // Inactive before the hide, yet expected active at the end: showing activates the whole tree
    // and does not bring back earlier states.
    grandchild.SetActive(false);
    auto& hide = world.CreateNode("Hider").AddComponent<ToggleHideUI>();
    hide.images = {&group};

    // This first Toggle hides, so state starts out as true. Just the group is listed, yet the
    // child's own active flag changes as well.
    hide.Toggle();
    EXPECT_FALSE(hide.state);
    EXPECT_FALSE(group.activeSelf());
    EXPECT_FALSE(child.activeSelf());
    hide.SetState(true);
    EXPECT_TRUE(group.activeSelf());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_TRUE(grandchild.activeSelf());
}

TEST(ToggleHideUITest, ItsOwnNodeStaysActiveAndTurnsSeeThrough) {
    engine::World world;
    engine::Scenode& self = world.CreateNode("Hider");
    auto& image = self.AddComponent<engine::Image>();
    auto& text = world.CreateNode("Label", &self).AddComponent<engine::Text>();
    auto& hide = self.AddComponent<ToggleHideUI>();
    // When the listed node is the component's own, hiding clears the alpha of its image and of the
    // text on its child instead of deactivating the node.
    hide.images = {&self};

    hide.SetState(false);
    EXPECT_TRUE(self.activeSelf());
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(text.color.a, 0.0f);

    hide.SetState(true);
    // After showing, both are opaque, the image with red at 1 and the text with red at 0.
    EXPECT_EQ(image.color.r, 1.0f);
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_EQ(text.color.r, 0.0f);
    EXPECT_EQ(text.color.a, 1.0f);
}

struct DisplacementRig {
    DisplacementRig() {
        engine::Scenode& node = world.CreateNode("Button");
        button = &node.AddComponent<engine::Button>();
        text = &world.CreateNode("Text", &node).AddComponent<engine::RectTransform>();
        text->anchoredPosition = {10, 20};
        feel = &node.AddComponent<Brevane::ButtonPressedDisplacement>();
        feel->textRect = text;
        feel->offsetX = 3;
        world.Frame(1.0f / 60.0f);
    }

    engine::World world;
    engine::Button* button = nullptr;
    engine::RectTransform* text = nullptr;
    Brevane::ButtonPressedDisplacement* feel = nullptr;
};

TEST(ButtonPressedDisplacementTest, MovesTheTextFromItsRestPositionWhileInteractable) {
    enum Step { Down, Up, Lock, Unlock };
    constexpr engine::Vec2 kRest{10, 20};
    // The x is 10 + 3, from the rig's offsetX; the y is 20 - 4, from a vertical shift the rig
    // leaves at its default.
    constexpr engine::Vec2 kPressedAt{13, 16};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        engine::Vec2 expected;
    };
    // The shift counts from the rest position, so three presses give x = 13 and not 19. Down and
    // Up do nothing while the button is not interactable: a text locked while held stays at {13,
    // 16} until an Up comes after unlocking.
    const Case cases[] = {
        {"pressed", {Down}, kPressedAt},
        {"pressed and released", {Down, Up}, kRest},
        {"repeated presses do not add up", {Down, Down, Down}, kPressedAt},
        {"not interactable stays put", {Lock, Down}, kRest},
        {"locked while held stays down", {Down, Lock, Up}, kPressedAt},
        {"comes back on a later release", {Down, Lock, Up, Unlock, Up}, kRest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplacementRig rig;
        for (Step step : c.steps) {
            switch (step) {
                case Down:
                    rig.feel->Down();
                    break;
                case Up:
                    rig.feel->Up();
                    break;
                case Lock:
                    rig.button->interactable = false;
                    break;
                case Unlock:
                    rig.button->interactable = true;
                    break;
            }
        }
        EXPECT_EQ(rig.text->anchoredPosition.x, c.expected.x);
        EXPECT_EQ(rig.text->anchoredPosition.y, c.expected.y);
    }
}

TEST(ButtonPressedDisplacementTest, FollowsAFingerOnTheButton) {
    DisplacementRig rig;
    rig.world.input().SetScreenSize(720, 1280);
    // Gives the button a rectangle that a touch can hit; calling Down and Up directly does not
    // need one.
    rig.button->node().AddComponent<engine::RectTransform>();
    rig.button->onPointerDown.Add([&rig] { rig.feel->Down(); });
    rig.button->onPointerUp.Add([&rig] { rig.feel->Up(); });
    engine::Touch touch;
    // The middle of the 720x1280 screen. Press and release get a frame each, and the text is
    // checked after both.
    touch.position = {360, 640};

    touch.phase = engine::TouchPhase::Began;
    rig.world.input().SetTouches({touch});
    rig.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(rig.text->anchoredPosition.y, 16.0f);

    touch.phase = engine::TouchPhase::Ended;
    rig.world.input().SetTouches({touch});
    rig.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(rig.text->anchoredPosition.y, 20.0f);
}

}  // namespace
