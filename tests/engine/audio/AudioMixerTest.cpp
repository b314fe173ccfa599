/*
 * Plays generated clips through a mixer and checks the rendered samples, so no sound device is
 * needed except in the output tests at the end. Play hands back a voice id, later calls use it to
 * change or stop the sound, and Render both writes the mix and moves the playing sounds forward.
 * Results therefore depend on how many frames were rendered before. Constant clips show loudness,
 * while ramp clips show the playback position.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

// At this rate a pitch of 1 moves a clip of the same rate by exactly one frame per output frame,
// which keeps the expected values easy to work out.
constexpr int kRate = 1000;

engine::AudioClip Constant(float value, std::size_t frames = 400, int rate = kRate) {
    return engine::AudioClip("constant", std::vector<float>(frames, value), rate);
}

// Sample i holds i / 1000, so the value heard tells how far into the clip playback is.
engine::AudioClip Ramp(std::size_t frames, int rate = kRate) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<float>(i) / 1000.0f;
    }
    return engine::AudioClip("ramp", std::move(samples), rate);
}

std::vector<float> Render(engine::AudioMixer& mixer, std::size_t frames) {
    // Filled with a value no mix can reach, since the output is clamped to -1..1. A frame left
    // unwritten, or added to instead of overwritten, shows up at once.
    std::vector<float> out(frames, 123.0f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(AudioMixer, TwoSoundsSumAndTheMixIsClamped) {
    struct Case {
        float a, volumeA, b, volumeB, expected;
        const char* note;
    };
    // Volume applies before the sum and clamping after it: 0.8 * 0.5 + 0.4 * 0.5 gives 0.6, while
    // 0.8 + 0.7 = 1.5 is cut to 1.
    const Case cases[] = {
        // a      volA   b      volB   heard
        {0.25f, 1.0f, 0.5f, 1.0f, 0.75f, "plain sum"},
        {0.8f, 0.5f, 0.4f, 0.5f, 0.6f, "each scaled by its own volume"},
        {0.8f, 1.0f, 0.7f, 1.0f, 1.0f, "clamped at the top"},
        {-0.8f, 1.0f, -0.7f, 1.0f, -1.0f, "clamped at the bottom"},
        {0.6f, 0.0f, -0.3f, 1.0f, -0.3f, "a silent sound adds nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        engine::AudioMixer mixer(kRate);
        const engine::AudioClip a = Constant(c.a);
        const engine::AudioClip b = Constant(c.b);
        mixer.Play(a, c.volumeA, 1.0f, false);
        mixer.Play(b, c.volumeB, 1.0f, false);
        for (float sample : Render(mixer, 64)) {
            ASSERT_FLOAT_EQ(sample, c.expected);
        }
    }
}

TEST(AudioMixer, NothingPlayingRendersSilence) {
    engine::AudioMixer mixer(kRate);
    for (float sample : Render(mixer, 32)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

TEST(AudioMixer, PitchAndClipRateSetThePlaybackSpeed) {
    struct Case {
        float pitch;
        int clipRate;
        float clipFramesPerOutputFrame;
        const char* note;
    };
    // The step is pitch * clip rate / mixer rate, so 1.5 * 2000 / 1000 = 3 clip frames per output
    // frame. With a step of 0.5, output frame 1 falls between samples 0 and 1 and has to read
    // 0.0005, halfway between them.
    const Case cases[] = {
        {1.0f, kRate, 1.0f, "as recorded"},
        {2.0f, kRate, 2.0f, "an octave up"},
        {0.5f, kRate, 0.5f, "an octave down, between samples interpolated"},
        {1.0f, kRate / 2, 0.5f, "a clip recorded at half the rate is stretched"},
        {1.5f, kRate * 2, 3.0f, "pitch and rate multiply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        engine::AudioMixer mixer(kRate);
        const engine::AudioClip ramp = Ramp(1000, c.clipRate);
        mixer.Play(ramp, 1.0f, c.pitch, false);
        const std::vector<float> out = Render(mixer, 100);
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_NEAR(out[i], static_cast<float>(i) * c.clipFramesPerOutputFrame / 1000.0f, 1e-5f)
                << "frame " << i;
        }
    }
}

TEST(AudioMixer, VolumeAndPitchChangeWhilePlaying) {
    engine::AudioMixer mixer(kRate);
    const engine::AudioClip ramp = Ramp(1000);
    const engine::VoiceId id = mixer.Play(ramp, 1.0f, 1.0f, false);
    Render(mixer, 10);  // now at frame 10
    mixer.SetVolume(id, 0.5f);
    mixer.SetPitch(id, 3.0f);
    const std::vector<float> out = Render(mixer, 3);
    // The new pitch shows only from the second frame on: the first still reads position 10, where
    // the earlier render stopped, then come 13 and 16. The new volume halves all three.
    EXPECT_NEAR(out[0], 0.5f * 0.010f, 1e-6f);
    EXPECT_NEAR(out[1], 0.5f * 0.013f, 1e-6f);
    EXPECT_NEAR(out[2], 0.5f * 0.016f, 1e-6f);
}

TEST(AudioMixer, ANonLoopingSoundStopsAtItsEndAndALoopWrapsAround) {
    engine::AudioMixer mixer(kRate);
    const engine::AudioClip once = Constant(0.5f, 100);
    const engine::AudioClip ramp = Ramp(100);
    const engine::VoiceId onceId = mixer.Play(once, 1.0f, 2.0f, false);  // 50 output frames
    const engine::VoiceId loopId = mixer.Play(ramp, 1.0f, 1.0f, true);

    // Covers frames 0 to 48, one short of the sound's 50, so it must still count as playing.
    std::vector<float> out = Render(mixer, 49);
    EXPECT_TRUE(mixer.IsPlaying(onceId));
    EXPECT_NEAR(out[48], 0.5f + 0.048f, 1e-5f);

    // Frame n of the whole run is now at out[n - 49]. Frame 100 is therefore at index 51, where
    // the 100-frame ramp is back at its first sample, and frame 105 reads sample 5.
    out = Render(mixer, 60);  // frames 49..108
    EXPECT_FALSE(mixer.IsPlaying(onceId));
    EXPECT_TRUE(mixer.IsPlaying(loopId));
    EXPECT_EQ(mixer.PlayingCount(), 1u);
    EXPECT_NEAR(out[0], 0.5f + 0.049f, 1e-5f) << "the last half of the short sound";
    EXPECT_NEAR(out[1], 0.050f, 1e-5f) << "the short sound is gone";
    EXPECT_NEAR(out[100 - 49], 0.0f, 1e-5f) << "the loop starts over at frame 100";
    EXPECT_NEAR(out[105 - 49], 0.005f, 1e-5f);
}

TEST(AudioMixer, AnEndedSoundsIdGoesStaleAndCannotStopItsSlotsNextSound) {
    engine::AudioMixer mixer(kRate);
    const engine::AudioClip shortClip = Constant(0.1f, 10);
    const engine::AudioClip longClip = Constant(0.2f, 400);
    const engine::VoiceId first = mixer.Play(shortClip, 1.0f, 1.0f, false);
    // Twenty frames run past the ten-frame clip, which ends the sound and frees its slot.
    Render(mixer, 20);
    const engine::VoiceId second = mixer.Play(longClip, 1.0f, 1.0f, false);
    // Without a shared slot the checks below would prove nothing, so the test stops here if the
    // slot differs.
    ASSERT_EQ(second.slot, first.slot) << "the freed slot is reused";

    // Both calls carry the old id. If the mixer went by slot alone, either would silence the
    // second sound, and the 0.2 expected below would read 0.
    mixer.Stop(first);
    mixer.SetVolume(first, 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);

    mixer.Stop(second);
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_EQ(Render(mixer, 1)[0], 0.0f);
}

TEST(AudioMixer, AFullVoiceTableAndAnEmptyClipStartNothing) {
    engine::AudioMixer mixer(kRate);
    const engine::AudioClip clip = Constant(0.01f);
    for (std::size_t i = 0; i < engine::AudioMixer::MaxVoices; ++i) {
        ASSERT_TRUE(mixer.Play(clip, 1.0f, 1.0f, true).IsValid());
    }
    // Starts after the table is full, so the single line counted comes from the refused Play.
    engine::Log::Capture log;
    EXPECT_FALSE(mixer.Play(clip, 1.0f, 1.0f, true).IsValid());
    EXPECT_EQ(log.Lines().size(), 1u);

    const engine::AudioClip empty("empty", std::vector<float>{}, kRate);
    // A fresh mixer has free voices, so a refusal here can only be due to the empty clip.
    engine::AudioMixer other(kRate);
    EXPECT_FALSE(other.Play(empty, 1.0f, 1.0f, false).IsValid());
    EXPECT_EQ(other.PlayingCount(), 0u);
}

TEST(AudioClip, SixteenBitSamplesBecomeFloatsInRange) {
    const std::int16_t raw[] = {0, 16384, -32768, 32767};
    const engine::AudioClip clip("pcm", std::span<const std::int16_t>(raw), 22050);
    ASSERT_EQ(clip.frameCount(), 4u);
    // Samples are divided by 32768: 16384 becomes 0.5 and -32768 exactly -1. The largest value,
    // 32767, ends just below 1 at about 0.99997, hence the tolerance.
    EXPECT_FLOAT_EQ(clip.samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples()[2], -1.0f);
    EXPECT_NEAR(clip.samples()[3], 1.0f, 1e-4f);
    EXPECT_EQ(clip.sampleRate(), 22050);
}

// Build machines have no sound card: the output must still open, on the silent driver.
TEST(AudioMixerOutput, OpensWithoutASoundCardOnTheSilentDriver) {
    engine::Log::Capture log;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // every real driver unavailable
    engine::AudioMixer mixer;
    // The result is kept and asserted only after the variable is removed. The environment belongs
    // to the whole process, so an assert that left the test early would pass the bogus driver on
    // to later tests.
    const bool opened = mixer.OpenOutput();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);
    EXPECT_EQ(mixer.outputDriver(), "dummy");
    mixer.CloseOutput();
    EXPECT_FALSE(mixer.isOutputOpen());
    EXPECT_EQ(mixer.outputDriver(), "");
}

TEST(AudioMixerOutput, OpensHeadlessWithTheDefaultDriverChoice) {
    engine::Log::Capture log;
    engine::AudioMixer mixer;
    ASSERT_TRUE(mixer.OpenOutput());
    // Which driver gets picked depends on the machine, so only a non-empty name is required.
    EXPECT_FALSE(mixer.outputDriver().empty());
    EXPECT_TRUE(mixer.OpenOutput()) << "a second open keeps the output";
}

}  // namespace
