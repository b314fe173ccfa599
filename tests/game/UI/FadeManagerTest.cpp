/*
 * Drives a FadeManager inside a small World and checks the overlay's opacity together with the
 * moment its events and callbacks come. The rig writes a text note with frame and alpha whenever
 * one of its channels or callbacks fires, so one string comparison covers timing, order and
 * opacity. Tests play one frame first, start a fade, step the world with Play and compare; frame
 * numbers count from Begin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/ui/Image.h"
#include "game/UI/FadeManager.h"

namespace {

// A frame of 1/32 s keeps the sums exact: a quarter second is 8 frames.
constexpr float kFadeTick = 1.0f / 32.0f;
// Three different colour values let a test tell that a fade changes alpha and leaves red, green
// and blue alone.
const engine::Color kOverlay{0.1f, 0.2f, 0.3f, 0.0f};

// The image and fader pointers refer to components on the world's nodes and do not own them. The
// recording lambdas capture this, so a rig must stay where it was built.
struct FaderRig {
    explicit FaderRig(bool startFaded = false, float duration = 0.25f) {
        world.Build([&] {
            engine::Scenode& root = world.CreateNode("Fader");
            image = &world.CreateNode("Overlay", &root).AddComponent<engine::Image>();
            image->color = kOverlay;
            fader = &root.AddComponent<FadeManager>();
            fader->fadeImage = image;
            fader->startFaded = startFaded;
            fader->fadeDuration = engine::ValueRef<float>(duration);
        });
        covered.Register([this] { Note("covered"); });
        after.Register([this] { Note("after"); });
    }

    float Alpha() const { return image->color.a; }
    long FrameNow() const { return world.time().frameCount(); }
    // Reads frame and alpha at the moment of the call, so it must run inside the announcement
    // itself. A callback at full cover after eight frames gives "cb@8 a=1.000000", as
    // std::to_string prints six decimals.
    void Note(const std::string& what) {
        notes.push_back(what + "@" + std::to_string(FrameNow() - origin) +
                        " a=" + std::to_string(Alpha()));
    }
    FadeManager::Callback NoteAs(std::string what) {
        return [this, what] { Note(what); };
    }
    // Notes count frames from here.
    void Begin(const std::function<void(FaderRig&)>& start) {
        origin = FrameNow();
        start(*this);
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFadeTick);
        }
    }

    engine::World world;
    engine::Image* image = nullptr;
    FadeManager* fader = nullptr;
    engine::EventChannel<> covered{"covered"};
    engine::EventChannel<> after{"after"};
    std::vector<std::string> notes;
    long origin = 0;
};

// Builds the expected text; its format must stay the same as that of FaderRig::Note.
std::string Note(const std::string& what, long frame, float alpha) {
    return what + "@" + std::to_string(frame) + " a=" + std::to_string(alpha);
}

// The overlay is built with alpha 0, so the 1 after one frame comes from startFaded. FadeIn then
// takes the rig's 0.25 s, eight frames, and four of them leave half the cover.
TEST(FadeManager, StartFadedCoversTheFirstFrameAndFadeInRevealsTheScene) {
    FaderRig rig(/*startFaded=*/true);
    rig.Play(1);
    EXPECT_EQ(rig.Alpha(), 1.0f);
    EXPECT_EQ(rig.image->color.r, kOverlay.r);
    EXPECT_EQ(rig.image->color.b, kOverlay.b);

    rig.fader->FadeIn();
    rig.Play(4);
    EXPECT_FLOAT_EQ(rig.Alpha(), 0.5f) << "linear by default";
    rig.Play(4);
    EXPECT_EQ(rig.Alpha(), 0.0f);
    EXPECT_EQ(rig.image->color.g, kOverlay.g);
}

// Every single fade: where it ends, when its completion comes, and in which order.
TEST(FadeManager, SingleFadesEndOnTheirDurationWithTheirCompletion) {
    struct Case {
        const char* name;
        float startAlpha;
        std::function<void(FaderRig&)> start;
        float endAlpha;
        std::vector<std::string> notes;  // frames counted from the call
    };
    // Expected frames are the duration times 32: 0.5 s gives 16, the rig's default 0.25 s gives 8
    // and 0.125 s gives 4.
    const std::vector<Case> cases = {
        {"FadeOut(0.5, cb) from opaque still waits its time",
         1.0f,
         [](FaderRig& r) { r.fader->FadeOut(0.5f, r.NoteAs("cb")); },
         1.0f,
         {Note("cb", 16, 1.0f)}},
        {"FadeOut(cb) takes fadeDuration",
         0.0f,
         [](FaderRig& r) { r.fader->FadeOut(r.NoteAs("cb")); },
         1.0f,
         {Note("cb", 8, 1.0f)}},
        {"FadeOut(event)",
         0.0f,
         [](FaderRig& r) { r.fader->FadeOut(r.covered); },
         1.0f,
         {Note("covered", 8, 1.0f)}},
        {"FadeIn(time) calls nothing",
         1.0f,
         [](FaderRig& r) { r.fader->FadeIn(0.125f); },
         0.0f,
         {}},
        {"FadeIn(time, event, cb) raises before calling",
         1.0f,
         [](FaderRig& r) { r.fader->FadeIn(0.125f, r.after, r.NoteAs("cb")); },
         0.0f,
         {Note("after", 4, 0.0f), Note("cb", 4, 0.0f)}},
        {"FadeIn(time, event, no callback)",
         1.0f,
         [](FaderRig& r) { r.fader->FadeIn(0.125f, r.after, FadeManager::Callback{}); },
         0.0f,
         {Note("after", 4, 0.0f)}},
        {"FadeOut(no callback)",
         0.0f,
         [](FaderRig& r) { r.fader->FadeOut(FadeManager::Callback{}); },
         1.0f,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaderRig rig;
        rig.image->color.a = c.startAlpha;
        rig.Play(1);
        rig.Begin(c.start);
        // Runs past the longest fade here, 16 frames, so a completion repeated soon after would
        // show up as an extra note.
        rig.Play(20);
        EXPECT_EQ(rig.Alpha(), c.endAlpha);
        EXPECT_EQ(rig.notes, c.notes);
    }
}

// Complete fades: what is announced at full cover and after the uncover, and the opacity then.
TEST(FadeManager, CompleteFadesAnnounceAtCoverOrAfterTheUncover) {
    struct Case {
        const char* name;
        std::function<void(FaderRig&)> start;
        int frames;  // both halves
        std::vector<std::string> notes;
    };
    // Each half takes the full duration, so 0.25 s means 8 frames to cover and 8 to uncover.
    // "Between" notes therefore fall at half the total with alpha 1, "after" notes at the total
    // with alpha 0.
    const std::vector<Case> cases = {
        {"FadeComplete()", [](FaderRig& r) { r.fader->FadeComplete(); }, 16, {}},
        {"FadeComplete(time)", [](FaderRig& r) { r.fader->FadeComplete(0.125f); }, 8, {}},
        {"between, event",
         [](FaderRig& r) { r.fader->FadeCompleteWithEventBetween(r.covered); },
         16,
         {Note("covered", 8, 1.0f)}},
        {"between, callback",
         [](FaderRig& r) { r.fader->FadeCompleteWithEventBetween(r.NoteAs("cb")); },
         16,
         {Note("cb", 8, 1.0f)}},
        {"between, time and event",
         [](FaderRig& r) { r.fader->FadeCompleteWithEventBetween(0.125f, r.covered); },
         8,
         {Note("covered", 4, 1.0f)}},
        {"between, time and no callback",
         [](FaderRig& r) {
             r.fader->FadeCompleteWithEventBetween(0.125f, FadeManager::Callback{});
         },
         8,
         {}},
        {"after, event",
         [](FaderRig& r) { r.fader->FadeCompleteWithEventAfter(r.after); },
         16,
         {Note("after", 16, 0.0f)}},
        {"after, time and callback",
         [](FaderRig& r) { r.fader->FadeCompleteWithEventAfter(0.125f, r.NoteAs("cb")); },
         8,
         {Note("cb", 8, 0.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaderRig rig;
        rig.Play(1);
        rig.Begin(c.start);
        const int half = c.frames / 2;
        rig.Play(half);
        EXPECT_EQ(rig.Alpha(), 1.0f) << "covered after the first half";
        // Stops inside the uncover: for 16 frames, half is 8 and this reaches frame 12. The
        // subtraction below plays the rest of the half, even if half is odd.
        rig.Play(half / 2);
        EXPECT_GT(rig.Alpha(), 0.0f);
        EXPECT_LT(rig.Alpha(), 1.0f);
        rig.Play(half - half / 2);
        EXPECT_EQ(rig.Alpha(), 0.0f) << "clear after the second half";
        rig.Play(20);
        EXPECT_EQ(rig.notes, c.notes) << "each once, at its moment";
    }
}

TEST(FadeManager, CompleteFadeReadsTheDurationAgainForTheUncover) {
    FaderRig rig(false, 0.25f);
    rig.Play(1);
    rig.Begin([](FaderRig& r) { r.fader->FadeCompleteWithEventAfter(r.after); });
    // Changed after the call but before any frame runs. The cover keeps the 0.25 s in force at the
    // call, 8 frames, while the uncover takes the new 0.5 s, 16 frames, so "after" comes at frame
    // 24.
    rig.fader->fadeDuration = engine::ValueRef<float>(0.5f);
    rig.Play(8);
    EXPECT_EQ(rig.Alpha(), 1.0f);
    rig.Play(15);
    EXPECT_GT(rig.Alpha(), 0.0f);
    EXPECT_TRUE(rig.notes.empty());
    rig.Play(1);
    EXPECT_EQ(rig.notes, std::vector<std::string>{Note("after", 24, 0.0f)});
}

// Four frames bring alpha to 0.5, thirty at time scale 0 leave it there, and four more finish the
// fade: it runs on scaled time, not on a count of frames.
TEST(FadeManager, PausedTimeHoldsTheFade) {
    FaderRig rig;
    rig.Play(1);
    rig.fader->FadeOut(rig.NoteAs("cb"));
    rig.Play(4);
    rig.world.time().setTimeScale(0.0f);
    rig.Play(30);
    EXPECT_FLOAT_EQ(rig.Alpha(), 0.5f);
    EXPECT_TRUE(rig.notes.empty());
    rig.world.time().setTimeScale(1.0f);
    rig.Play(4);
    EXPECT_EQ(rig.Alpha(), 1.0f);
    EXPECT_EQ(rig.notes.size(), 1u);
}

// Each rig has its own world, but both share FadeManager::Instance. Destroying the second fader
// leaves it missing although the first fader is still alive.
TEST(FadeManager, InstanceIsTheLastCreatedAndReadsNullOnceDestroyed) {
    FaderRig first;
    FaderRig second;
    EXPECT_EQ(FadeManager::Instance.Get(), second.fader);
    second.world.DestroyImmediate(second.fader->node());
    EXPECT_TRUE(FadeManager::Instance.IsMissing());
}

TEST(FadeManager, FaderDestroyedWhileCoveringStillAnnouncesButStartsNoUncover) {
    FaderRig rig;
    engine::Scenode& overlay = rig.world.CreateNode("FreeOverlay");
    engine::Image& image = overlay.AddComponent<engine::Image>();
    // The rig's own overlay is a child of the fader's node, so the fader gets an image on a
    // separate node that outlives it.
    rig.fader->fadeImage = &image;
    engine::EventChannel<> atCover{"atCover"};
    int announced = 0;
    atCover.Register([&] { ++announced; });
    rig.Play(1);
    rig.fader->FadeCompleteWithEventBetween(atCover);
    rig.world.DestroyImmediate(rig.fader->node());
    // The cover ends at frame 8 and an uncover would be done by frame 16, so an alpha of 1 after
    // 20 frames shows that none ran.
    rig.Play(20);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(image.color.a, 1.0f) << "no fader left to uncover";
}

}  // namespace
