/*
 * Runs the tutorial hint in a bare world, without drawing, and checks when its pictures change,
 * what Show and Hide do, and when the text switch is read. HintRig builds the nodes, wires the
 * manager to its own variables and pictures, and counts frames until the picture changes. Since
 * picture widths differ, the sprite on the image is all that is needed to know where the cycle
 * stands. Build has to come before the other helpers, which use the pointers it fills in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/TutorialManager.h"
#include "game/UI/TutorialType.h"

namespace {

// A frame of 1/32 s keeps every sum exact: half a second is 16 frames.
constexpr float kTutorialFrame = 1.0f / 32.0f;
const engine::Color kManagerHintColor{0.2f, 0.9f, 0.4f, 0.8f};

// Picture i is i + 1 pixels wide, so the width tells which picture is shown.
engine::Sprite PictureOfWidth(int width) {
    // Two rows at four bytes a pixel make eight bytes for each pixel of width: a picture 3 wide
    // takes 24.
    return engine::Sprite(width, 2, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 8));
}

// The manager holds addresses of this rig's members, so a rig must stay where it was built. Build
// appends pictures without clearing the list, so it is to be called once per rig.
struct HintRig {
    void Build(std::vector<float> times, float speed = 1.0f, bool showText = true) {
        speedMultiplier.SetValue(speed);
        isToShowTutorialText.SetValue(showText);
        frames.text = "Swipe";
        frames.times = std::move(times);
        for (std::size_t i = 0; i < frames.times.size(); ++i) {
            frames.sprites.push_back(PictureOfWidth(static_cast<int>(i) + 1));
        }
        engine::Scenode& imageNode = world.CreateNode("Hint");
        rect = &imageNode.AddComponent<engine::RectTransform>();
        image = &imageNode.AddComponent<engine::Image>();
        textGroup = &world.CreateNode("HintText");
        text = &world.CreateNode("Words", textGroup).AddComponent<engine::Text>();
        manager = &world.CreateNode("Tutorial").AddComponent<TutorialManager>();
        manager->tutorialColor = kManagerHintColor;
        manager->speedMultiplier = &speedMultiplier;
        manager->isToShowTutorialText = &isToShowTutorialText;
        manager->tutorialType = &frames;
        manager->image = image;
        manager->tutorialTextUI = text;
        // Tests start from a hidden hint, so whatever is on screen later was put there by Show.
        manager->Hide();
    }

    // The picture shown: 0 for the first.
    int Shown() const { return image->sprite.width() - 1; }

    // Frames played until the picture changes, up to `limit`.
    int FramesUntilChange(int limit = 200) {
        int before = Shown();
        for (int n = 1; n <= limit; ++n) {
            world.Frame(kTutorialFrame);
            if (Shown() != before) {
                return n;
            }
        }
        // The picture held for the whole limit. A list with one picture also ends here, as its
        // width cannot change.
        return -1;
    }

    void Play(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kTutorialFrame);
        }
    }

    engine::World world;
    engine::SharedVar<float> speedMultiplier{"speed", 1.0f};
    engine::SharedVar<bool> isToShowTutorialText{"showText", true};
    TutorialType frames;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::Scenode* textGroup = nullptr;
    engine::Text* text = nullptr;
    TutorialManager* manager = nullptr;
};

class TutorialHint : public ::testing::Test, protected HintRig {};

TEST_F(TutorialHint, FramesLastTheirTimesScaledBySpeedAndLoopBackToTheFirst) {
    struct Case {
        const char* name;
        std::vector<float> times;
        float speed;
        std::vector<int> framesPerPicture;  // -1: the picture holds
    };
    // A time of 15 at speed 1 lasts half a second, 16 frames, and 30 lasts 32. Speed 2 halves
    // both. The fourth count in a row is measured after the cycle has wrapped to the first
    // picture.
    const Case cases[] = {
        {"speed 1", {15, 15, 30}, 1.0f, {16, 16, 32, 16}},
        {"speed 2", {15, 15, 30}, 2.0f, {8, 8, 16, 8}},
        {"speed 0 holds", {15, 15, 30}, 0.0f, {-1}},
        {"zero time lasts one frame", {15, 0, 15}, 1.0f, {16, 1, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintRig hint;
        hint.Build(c.times, c.speed);
        hint.manager->Show();
        EXPECT_EQ(hint.Shown(), 0);
        int expectedPicture = 0;
        for (int frames : c.framesPerPicture) {
            EXPECT_EQ(hint.FramesUntilChange(), frames);
            // With three pictures, the change after picture 2 gives (2 + 1) % 3 = 0. For a held
            // picture this number still moves on, so the check below is skipped.
            expectedPicture = (expectedPicture + 1) % static_cast<int>(c.times.size());
            if (frames > 0) {
                EXPECT_EQ(hint.Shown(), expectedPicture);
            }
        }
    }
}

TEST_F(TutorialHint, ShowGivesTheFirstPictureAtNativeSizeInTheHintColourWithTheText) {
    Build({15, 15, 30});
    manager->Show();
    Play(20);  // into the second picture
    ASSERT_EQ(Shown(), 1);
    // The first call restarts from the second picture, the other from a hint that has just been
    // started; both must end in the same state.
    manager->Show();
    manager->Show();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(rect->sizeDelta, engine::Vec2(1, 2));
    EXPECT_EQ(image->color, kManagerHintColor);
    EXPECT_EQ(text->color, kManagerHintColor);
    EXPECT_EQ(text->text, "Swipe");
    EXPECT_TRUE(image->node().activeSelf());
    EXPECT_TRUE(textGroup->activeSelf());
    // A fresh start: the first picture gets its whole half second again.
    EXPECT_EQ(FramesUntilChange(), 16);
    EXPECT_EQ(rect->sizeDelta, engine::Vec2(2, 2));
}

TEST_F(TutorialHint, HideStopsTheCycleWhereItIsAndTimeScaleZeroFreezesIt) {
    Build({15, 15, 30});
    manager->Show();
    Play(10);
    manager->Hide();
    EXPECT_FALSE(image->node().activeSelf());
    EXPECT_FALSE(textGroup->activeSelf());
    // The whole cycle takes 16 + 16 + 32 = 64 frames, so 100 frames would have changed the picture
    // if hidden time counted.
    Play(100);
    EXPECT_EQ(Shown(), 0);

    // Back on screen, the picture has the six frames it had left.
    image->node().SetActive(true);
    // The node was activated directly because Show would start the picture over. Ten of its 16
    // frames are used up, and the 100 frames at time scale zero must not use any of the other six.
    world.time().setTimeScale(0.0f);
    EXPECT_EQ(FramesUntilChange(100), -1);
    world.time().setTimeScale(1.0f);
    EXPECT_EQ(FramesUntilChange(), 6);
}

TEST_F(TutorialHint, TextSwitchIsReadAtShowAndAtEachPictureChange) {
    Build({15, 15, 30}, 1.0f, false);
    manager->Show();
    EXPECT_FALSE(textGroup->activeSelf());
    // Four changes go once round the three pictures and one further, so the wrap to the first
    // picture is covered too.
    for (int change = 0; change < 4; ++change) {
        FramesUntilChange();
        EXPECT_FALSE(textGroup->activeSelf()) << "change " << change;
    }
    isToShowTutorialText.SetValue(true);
    // The second picture has just come up and lasts 16 frames, so one frame cannot reach the next
    // change.
    Play(1);
    EXPECT_FALSE(textGroup->activeSelf());  // not before the picture changes
    FramesUntilChange();
    EXPECT_TRUE(textGroup->activeSelf());

    // The text is visible at this point, so Show has to switch it off actively, not just leave it
    // as it was.
    isToShowTutorialText.SetValue(false);
    manager->Show();
    EXPECT_FALSE(textGroup->activeSelf());
}

}  // namespace
