/*
 * Runs FadeManagerBehaviour frame by frame and follows the fade through "_Progress" on the shared
 * material, where 1 is fully covered and 0 is clear. OverlayRig builds the component with a child
 * overlay and leaves it disabled; StartFadeIn or StartFadeOut sets it going, and it disables
 * itself when the fade ends. A finished fade-in keeps the overlay on screen and raises the given
 * channel, while a finished fade-out hides the overlay and raises nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedConst.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Image.h"
#include "game/Managers/FadeManagerBehaviour.h"

namespace {

using Brevane::Managers::FadeManagerBehaviour;

// A frame of 1/32 s keeps the sums exact: a quarter second is 8 frames.
constexpr float kFadeFrame = 1.0f / 32.0f;

// By default the curve climbs from 0 to 1 in 0.25 s at speed 1, so each of the 8 frames moves the
// progress by 0.125.
struct OverlayRig {
    explicit OverlayRig(bool coveredAtStart, float speed = 1.0f,
                        engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f,
                                                                                      0.25f, 1.0f))
        : startFaded("startFaded", coveredAtStart), timeScale("fadeSpeed", speed) {
        material = engine::Material::Create("Unlit/Color");
        // The fields are filled inside the build callback because the start state depends on them:
        // tests expect the overlay to be covered or hidden right after construction, before a
        // frame has run.
        world.Build([&] {
            engine::Scenode& root = world.CreateNode("Fade");
            overlay = &world.CreateNode("Overlay", &root);
            image = &overlay->AddComponent<engine::Image>();
            fade = &root.AddComponent<FadeManagerBehaviour>();
            fade->fadeMaterial = material;
            fade->transition = std::move(curve);
            fade->timeScale = &timeScale;
            fade->startFaded = &startFaded;
        });
        // Idle until asked, as the game sets it up.
        fade->setEnabled(false);
        done.Register([this] { ++raised; });
    }

    float Progress() const { return material->GetFloat("_Progress"); }
    // Progress after each of `n` frames.
    std::vector<float> Play(int n) {
        // Entry i holds the progress after i + 1 frames, so seen[7] is the value after the eighth.
        std::vector<float> seen;
        for (int i = 0; i < n; ++i) {
            world.Frame(kFadeFrame);
            seen.push_back(Progress());
        }
        return seen;
    }

    engine::World world;
    engine::SharedVar<bool> startFaded;
    engine::SharedConst<float> timeScale;
    std::shared_ptr<engine::Material> material;
    engine::Scenode* overlay = nullptr;
    engine::Image* image = nullptr;
    FadeManagerBehaviour* fade = nullptr;
    engine::EventChannel<> done{"fadeDone"};
    int raised = 0;
};

TEST(FadeManagerBehaviour, ClearStartHidesTheOverlay) {
    OverlayRig rig(false);
    // The rig never assigns this field; the component finds the image on its child by itself.
    EXPECT_EQ(rig.fade->image, rig.image);
    EXPECT_FALSE(rig.overlay->activeSelf());
}

TEST(FadeManagerBehaviour, CoveredStartAnnouncesTheFirstCoverWithoutAnimatingIt) {
    OverlayRig rig(true);
    EXPECT_EQ(rig.Progress(), 1.0f);
    EXPECT_TRUE(rig.overlay->activeSelf());

    rig.fade->StartFadeIn(rig.done);
    EXPECT_EQ(rig.raised, 0) << "on a later frame, never in the call";
    // The flag is used up by the call, so only the first cover skips its animation.
    EXPECT_FALSE(rig.startFaded.Value());
    EXPECT_EQ(rig.Play(1), std::vector<float>{1.0f});
    EXPECT_EQ(rig.raised, 1);
    EXPECT_FALSE(rig.fade->enabled());

    // Every later request animates a full cover.
    rig.fade->StartFadeIn(rig.done);
    const std::vector<float> seen = rig.Play(8);
    // One frame of eight gives 0.125 and four give 0.5. The last value is compared exactly, since
    // the fade must end on the curve's end and not merely near it.
    EXPECT_FLOAT_EQ(seen[0], 0.125f);
    EXPECT_FLOAT_EQ(seen[3], 0.5f);
    EXPECT_EQ(seen[7], 1.0f);
    EXPECT_EQ(rig.raised, 2);
    EXPECT_FALSE(rig.fade->enabled());
    EXPECT_TRUE(rig.overlay->activeSelf()) << "a cover stays on screen";
    EXPECT_EQ(rig.image->material, rig.material) << "the overlay draws with the shared material";
}

TEST(FadeManagerBehaviour, FadeOutUncoversAlongTheCurveThenHidesWithoutRaising) {
    OverlayRig rig(false);
    rig.fade->StartFadeOut(rig.done);
    EXPECT_TRUE(rig.overlay->activeSelf());
    const std::vector<float> seen = rig.Play(8);
    // A fade-out shows 1 minus the curve: 1 - 1/8 after the first frame and 1 - 6/8 after the
    // sixth.
    EXPECT_FLOAT_EQ(seen[0], 0.875f);
    EXPECT_FLOAT_EQ(seen[5], 0.25f);
    EXPECT_EQ(seen[7], 0.0f);
    EXPECT_FALSE(rig.overlay->activeSelf());
    EXPECT_FALSE(rig.fade->enabled());
    // More frames after the end, in case a raise came late.
    rig.Play(4);
    EXPECT_EQ(rig.raised, 0);
}

// Fades that cannot move end on their first step, from the curve's value at time 0.
TEST(FadeManagerBehaviour, FadesWithoutTimeEndOnTheirFirstStep) {
    struct Case {
        const char* name;
        float speed;
        float gameTimeScale;
        engine::AnimationCurve curve;
    };
    // The curves start at 0.2 so that the result can be told apart from a clear overlay at 0 and a
    // finished cover at 1. The last one has a single key at time 0 and therefore no length.
    const std::vector<Case> cases = {
        {"fade speed 0", 0.0f, 1.0f, engine::AnimationCurve::Linear(0.0f, 0.2f, 0.25f, 1.0f)},
        {"game paused", 1.0f, 0.0f, engine::AnimationCurve::Linear(0.0f, 0.2f, 0.25f, 1.0f)},
        {"curve ending at 0", 1.0f, 1.0f, engine::AnimationCurve({{0.0f, 0.2f, 0.0f, 0.0f}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayRig rig(false, c.speed, c.curve);
        rig.world.time().setTimeScale(c.gameTimeScale);
        rig.fade->StartFadeIn(rig.done);
        EXPECT_FLOAT_EQ(rig.Play(1)[0], 0.2f);
        EXPECT_EQ(rig.raised, 1);
        EXPECT_FALSE(rig.fade->enabled());
    }
}

TEST(FadeManagerBehaviour, FadeSpeedShortensTheFade) {
    OverlayRig rig(false, 2.0f, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    rig.fade->StartFadeIn(rig.done);
    // At speed 2 each frame covers 1/16 s of curve, so 7 frames reach 0.4375 s of the 0.5 and the
    // eighth completes it.
    rig.Play(7);
    EXPECT_EQ(rig.raised, 0);
    rig.Play(1);
    EXPECT_EQ(rig.raised, 1) << "half a second of curve in a quarter second";
    EXPECT_EQ(rig.Progress(), 1.0f);
}

TEST(FadeManagerBehaviour, DestroyedOverlayLeavesTheSharedMaterialClear) {
    OverlayRig rig(true);
    ASSERT_EQ(rig.Progress(), 1.0f);
    // The material outlives the component, held here by the rig. Left at 1, it would still be
    // covered for whatever uses it next.
    rig.world.DestroyImmediate(rig.fade->node());
    EXPECT_EQ(rig.Progress(), 0.0f);
}

}  // namespace
