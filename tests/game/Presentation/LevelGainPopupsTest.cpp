/*
 * Feeds level values to LevelGainPopups and checks when a "+1" appears, where it stands and how
 * long it lives. PopupRig supplies what a popup needs: a main camera, a canvas layer that becomes
 * its parent, and a piece to stand over. OnLevelChanged compares each value with the one before,
 * so a test sends a first level as the starting point and then a higher one to get a popup.
 */
#include "game/Presentation/LevelGainPopups.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Utility/UIScreenFromWorldTarget.h"

namespace {

struct PopupRig {
    engine::World world;
    engine::Scenode& piece = world.CreateNode("Piece");
    engine::Scenode& layer = world.CreateNode("Popups");
    LevelGainPopups& popups = layer.AddComponent<LevelGainPopups>();

    PopupRig() {
        engine::TweenSystem::In(world);
        engine::Scenode& camera = world.CreateNode("camera");
        camera.setTag(engine::Camera::kMainCameraTag);
        camera.AddComponent<engine::Camera>();
        camera.transform().setPosition({0, 0, -8});  // level with the piece's feet
        layer.AddComponent<engine::Canvas>();
        popups.numberAnchors = {&piece};
    }
    // The offset is added on top of the target's place on screen, so a growing y means the popup
    // is rising over the piece.
    float OffsetOf(engine::Scenode& popup) {
        return popup.GetComponent<UIScreenFromWorldTarget>()->screenOffset.y;
    }
};

TEST(LevelGainPopups, OnlyARiseOfTheLevelShowsAPlusOne) {
    struct Step {
        int level;
        int shown;  // popups so far
        const char* note;
    };
    const Step steps[] = {
        {1, 0, "the first value is where counting starts"},
        {2, 1, "up one"},
        {2, 1, "the same level again"},
        {3, 2, "up again"},
        {1, 2, "the next level's reset"},
        {2, 3, "up from the reset"},
    };
    // One rig serves all the steps, because each depends on the level left by the one before. The
    // count of popups never goes down: a drop from 3 to 1 adds none, but the rise from 1 to 2
    // after it counts again.
    PopupRig rig;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.note);
        rig.popups.OnLevelChanged(s.level);
        EXPECT_EQ(rig.popups.shown(), s.shown);
    }
}

TEST(LevelGainPopups, APopupRisesOverThePieceFadesAndIsGoneWhenItsTimeIsUp) {
    PopupRig rig;
    rig.popups.OnLevelChanged(1);
    rig.popups.OnLevelChanged(2);
    ASSERT_EQ(rig.layer.childCount(), 1);
    engine::Scenode& popup = *rig.layer.GetChild(0);
    // The Ref turns false once the node is destroyed, whereas the plain reference above must not
    // be used after that.
    engine::Ref<engine::Scenode> alive = &popup;
    EXPECT_EQ(popup.GetComponent<engine::Text>()->text, "+1");
    rig.world.Frame(0.3f);
    const float early = rig.OffsetOf(popup);
    const float earlyAlpha = popup.GetComponent<engine::Text>()->color.a;
    rig.world.Frame(0.3f);
    EXPECT_GT(rig.OffsetOf(popup), early);
    EXPECT_LT(popup.GetComponent<engine::Text>()->color.a, earlyAlpha);
    const engine::Vec2 over = popup.GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_NEAR(over.x, 0.0f, 1e-3f);        // the piece is straight ahead of the camera
    EXPECT_GT(over.y, rig.OffsetOf(popup));  // and its head above the screen's middle
    // The popup is still there after 0.6 s and must be gone by 0.95 s.
    rig.world.Frame(0.35f);
    EXPECT_FALSE(alive);
}

// The piece shows one look at a time, each with its number at its own height.
TEST(LevelGainPopups, APopupStartsOverTheNumberOfTheLookShown) {
    PopupRig rig;
    engine::Scenode& small = rig.world.CreateNode("SmallLook", &rig.piece);
    engine::Scenode& tall = rig.world.CreateNode("TallLook", &rig.piece);
    tall.transform().setLocalPosition({0, 2, 0});
    // The hidden look comes first in the list, so taking the first anchor without checking that it
    // is active would pick the wrong one.
    small.SetActive(false);
    rig.popups.numberAnchors = {&small, &tall};
    rig.popups.OnLevelChanged(1);
    rig.popups.OnLevelChanged(2);
    ASSERT_EQ(rig.layer.childCount(), 1);
    EXPECT_EQ(rig.layer.GetChild(0)->GetComponent<UIScreenFromWorldTarget>()->target.Get(), &tall);

    tall.SetActive(false);
    // A rise from 2 to 3 would normally add a popup, but with both anchors hidden it is left out
    // and not counted.
    rig.popups.OnLevelChanged(3);
    EXPECT_EQ(rig.popups.shown(), 1) << "no look shown, nowhere to stand";
}

}  // namespace
