/*
 * Calls VibrationBehaviour and reads back what reached a RecordingHaptics system, which keeps the
 * requests in order. Single haptics, whether presets or Custom, depend on the vibrationStatus
 * switch and log a line when they play. The continuous haptic started by StartLoop or CustomLoop
 * does not look at the switch and runs until its duration or StopLoop. The component turns the
 * haptics on during its first frame, so the fixture runs one before handing over.
 */
#include "game/Managers/VibrationBehaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/scene/World.h"

namespace {

using Brevane::Managers::VibrationBehaviour;
using engine::HapticKind;
using Call = engine::RecordingHaptics::Call;

// A VibrationBehaviour that has had its first frame, so the motor is switched on.
struct VibrationFixture {
    // The haptics system is added before the component's node is made, so it is in place when the
    // component first runs.
    engine::World world;
    engine::RecordingHaptics& haptics = world.AddSystem<engine::RecordingHaptics>();
    engine::SharedVar<bool> vibrationStatus{"vibrationStatus", true};
    VibrationBehaviour& vibration =
        world.CreateNode("Vibration").AddComponent<VibrationBehaviour>();

    VibrationFixture() {
        // The switch is connected before the frame below, so the component has it from its first
        // update.
        vibration.vibrationStatus = &vibrationStatus;
        world.Frame(1.0f / 60.0f);
    }
};

TEST(VibrationBehaviour, SwitchesTheHapticsOnBeforeTheFirstFrame) {
    engine::World world;
    auto& haptics = world.AddSystem<engine::RecordingHaptics>();
    // No vibrationStatus is connected here, so turning the haptics on must not depend on the
    // switch.
    world.CreateNode("Vibration").AddComponent<VibrationBehaviour>();
    EXPECT_FALSE(haptics.hapticsActive());
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(haptics.hapticsActive());
}

TEST(VibrationBehaviour, EachPresetPlaysItsKindAndLogsIt) {
    struct Case {
        // A pointer to the preset method, called on each fixture's own component, lets one loop
        // cover all the presets.
        void (VibrationBehaviour::*preset)();
        HapticKind kind;
        const char* line;
    };
    const Case cases[] = {
        {&VibrationBehaviour::Light, HapticKind::LightImpact, "Vibration LightImpact"},
        {&VibrationBehaviour::Soft, HapticKind::SoftImpact, "Vibration SoftImpact"},
        {&VibrationBehaviour::Medium, HapticKind::MediumImpact, "Vibration MediumImpact"},
        {&VibrationBehaviour::Heavy, HapticKind::HeavyImpact, "Vibration HeavyImpact"},
        {&VibrationBehaviour::Success, HapticKind::Success, "Vibration Success"},
        {&VibrationBehaviour::Failure, HapticKind::Failure, "Vibration Failure"},
        {&VibrationBehaviour::Rigid, HapticKind::RigidImpact, "Vibration RigidImpact"},
        {&VibrationBehaviour::Selection, HapticKind::Selection, "Vibration Selection"},
        {&VibrationBehaviour::Warning, HapticKind::Warning, "Vibration Warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new fixture for each case starts with an empty request list, and the capture begins
        // after the fixture's frame, so exactly one request and one line belong to the preset.
        VibrationFixture f;
        engine::Log::Capture log;
        (f.vibration.*c.preset)();
        // Stops the test here if the list is empty, before its first entry is read.
        ASSERT_EQ(f.haptics.requests().size(), 1u);
        EXPECT_EQ(f.haptics.requests()[0].call, Call::Single);
        EXPECT_EQ(f.haptics.requests()[0].kind, c.kind);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

TEST(VibrationBehaviour, CustomPlaysTheKindGiven) {
    VibrationFixture f;
    engine::Log::Capture log;
    // Even None is passed on and logged: Custom does not filter the kind it is given.
    f.vibration.Custom(HapticKind::None);
    ASSERT_EQ(f.haptics.requests().size(), 1u);
    EXPECT_EQ(f.haptics.requests()[0].kind, HapticKind::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibration None"));
}

TEST(VibrationBehaviour, WithTheSwitchOffSingleHapticsNeitherPlayNorLog) {
    VibrationFixture f;
    // Turned off after the first frame, so the component has to read the switch at each call and
    // not keep the value it started with.
    f.vibrationStatus.SetValue(false);
    engine::Log::Capture log;
    f.vibration.Heavy();
    f.vibration.Custom(HapticKind::Success);
    EXPECT_TRUE(f.haptics.requests().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(VibrationBehaviour, TheContinuousHapticIgnoresTheSwitch) {
    struct Case {
        bool switchOn;
        bool custom;
        // What the start request must carry. The first two cases state the defaults of the loop
        // fields, and CustomLoop gets three different numbers, so swapped arguments or leftover
        // defaults would show.
        float intensity, sharpness, duration;
        const char* note;
    };
    const Case cases[] = {
        {false, false, 0.2f, 0.75f, 1.0f, "StartLoop with the switch off, at the defaults"},
        {true, false, 0.2f, 0.75f, 1.0f, "StartLoop with the switch on"},
        {false, true, 0.9f, 0.1f, 2.5f, "CustomLoop with the switch off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        VibrationFixture f;
        f.vibrationStatus.SetValue(c.switchOn);
        if (c.custom) {
            f.vibration.CustomLoop(c.intensity, c.sharpness, c.duration);
        } else {
            f.vibration.StartLoop();
        }
        // Stopping ignores the switch as well; otherwise a loop started with the switch off could
        // not be ended. Each case thus leaves two requests, the start and then the stop.
        f.vibration.StopLoop();
        ASSERT_EQ(f.haptics.requests().size(), 2u);
        const auto& start = f.haptics.requests()[0];
        EXPECT_EQ(start.call, Call::StartContinuous);
        EXPECT_FLOAT_EQ(start.intensity, c.intensity);
        EXPECT_FLOAT_EQ(start.sharpness, c.sharpness);
        EXPECT_FLOAT_EQ(start.duration, c.duration);
        EXPECT_EQ(f.haptics.requests()[1].call, Call::StopContinuous);
    }
}

TEST(VibrationBehaviour, LoopFieldsChangeWhatStartLoopPlays) {
    VibrationFixture f;
    // Set after the component's first frame, so StartLoop must read the fields when it is called.
    f.vibration.loopInstensity = 0.5f;
    f.vibration.loopSharpness = 0.25f;
    f.vibration.loopDuration = 3.0f;
    f.vibration.StartLoop();
    // Just the start is recorded, as nothing stops the loop here.
    ASSERT_EQ(f.haptics.requests().size(), 1u);
    EXPECT_FLOAT_EQ(f.haptics.requests()[0].intensity, 0.5f);
    EXPECT_FLOAT_EQ(f.haptics.requests()[0].sharpness, 0.25f);
    EXPECT_FLOAT_EQ(f.haptics.requests()[0].duration, 3.0f);
}

}  // namespace
