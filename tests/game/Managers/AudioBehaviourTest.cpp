/*
 * Plays sound sets through a real mixer and checks the result from three sides: the clip and
 * volume left on the source, the number of voices playing, and the level of a rendered sample.
 * AudioFixture wires one source, one behaviour and two single-clip sets together, so the tests
 * only change the sets and call PlaySound. The last test leaves the behaviour out and draws from a
 * SoundSet directly.
 */
#include "game/Managers/AudioBehaviour.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"
#include "game/Managers/SoundSet.h"

namespace {

using Brevane::Managers::AudioBehaviour;
using Brevane::Managers::SoundSet;

// Clips and mixer share this rate, so 300 samples last 0.3 s, far longer than the single sample
// Heard renders.
constexpr int kRate = 1000;

// Each sample has the same value, so one rendered sample tells which clips are sounding, wherever
// playback stands.
engine::AudioClip Constant(const char* name, float value) {
    return engine::AudioClip(name, std::vector<float>(300, value), kRate);
}

// Members are built in the order declared: the mixer and node need the world, and the sets hold
// raw pointers to the clips, which must stay alive as long as the sets are played.
struct AudioFixture {
    engine::World world;
    engine::AudioMixer& mixer = world.AddSystem<engine::AudioMixer>(kRate);
    engine::SharedVar<bool> audioStatus{"audioStatus", true};
    engine::Scenode& node = world.CreateNode("Audio");
    engine::AudioSource& source = node.AddComponent<engine::AudioSource>();
    AudioBehaviour& audio = node.AddComponent<AudioBehaviour>();
    engine::AudioClip quiet = Constant("quiet", 0.1f);
    engine::AudioClip loud = Constant("loud", 0.3f);
    SoundSet quietSet{"quiet"};
    SoundSet loudSet{"loud"};

    AudioFixture() {
        audio.audioStatus = &audioStatus;
        audio.audioSource = &source;
        quietSet.soundsElements = {&quiet};
        loudSet.soundsElements = {&loud};
    }
    float Heard() {
        float sample = 0.0f;
        mixer.Render(&sample, 1);
        return sample;
    }
};

TEST(AudioBehaviour, WithTheAudioSwitchOffNothingIsPickedOrTouched) {
    AudioFixture f;
    f.audioStatus.SetValue(false);
    f.source.setVolume(0.7f);
    f.loudSet.volume = 0.4f;
    // A copy of the generator has the same next draw as the original. A clip picked from the
    // world's generator would move it on, and the comparison below would no longer match.
    engine::Random untouched = f.world.random();

    for (bool oneShot : {false, true}) {
        f.loudSet.isOnePlayShoot = oneShot;
        f.audio.PlaySound(f.loudSet);
    }

    EXPECT_EQ(f.source.clip(), nullptr);
    EXPECT_FLOAT_EQ(f.source.volume(), 0.7f);
    EXPECT_EQ(f.mixer.PlayingCount(), 0u);
    EXPECT_EQ(f.world.random().Range(0, 1 << 30), untouched.Range(0, 1 << 30))
        << "no clip was drawn";
}

TEST(AudioBehaviour, OneShotsOverlapEachOtherAndTheSourcesOwnClip) {
    AudioFixture f;
    f.audio.PlaySound(f.quietSet);  // the source's own clip
    f.quietSet.isOnePlayShoot = true;
    f.loudSet.isOnePlayShoot = true;
    f.loudSet.volume = 0.5f;
    f.audio.PlaySound(f.quietSet);
    f.audio.PlaySound(f.loudSet);

    EXPECT_EQ(f.mixer.PlayingCount(), 3u);
    // The source's clip at 0.1, the quiet one-shot at 0.1 and the loud one at half of 0.3 add up
    // to 0.35.
    EXPECT_FLOAT_EQ(f.Heard(), 0.1f + 0.1f + 0.5f * 0.3f);
    EXPECT_EQ(f.source.clip(), &f.quiet) << "a one-shot leaves the source's clip alone";
    // The one-shot's 0.5 scales only its own voice.
    EXPECT_FLOAT_EQ(f.source.volume(), 1.0f);
}

TEST(AudioBehaviour, APlainSoundReplacesWhatTheSourceWasPlaying) {
    AudioFixture f;
    f.audio.PlaySound(f.quietSet);
    f.loudSet.volume = 0.5f;
    f.audio.PlaySound(f.loudSet);

    EXPECT_EQ(f.source.clip(), &f.loud);
    EXPECT_FLOAT_EQ(f.source.volume(), 0.5f);
    EXPECT_EQ(f.mixer.PlayingCount(), 1u);
    // Only 0.5 * 0.3 is left; with the quiet clip still sounding this would be 0.25.
    EXPECT_FLOAT_EQ(f.Heard(), 0.15f);
}

TEST(AudioBehaviour, AnEmptySoundSetPlaysNothing) {
    AudioFixture f;
    SoundSet empty{"empty"};
    f.audio.PlaySound(empty);
    EXPECT_EQ(f.mixer.PlayingCount(), 0u);
}

TEST(SoundSet, GetSoundDrawsEveryClipOfTheSetAndOnlyThose) {
    const engine::AudioClip a = Constant("a", 0.1f);
    const engine::AudioClip b = Constant("b", 0.1f);
    const engine::AudioClip c = Constant("c", 0.1f);
    struct Case {
        std::vector<const engine::AudioClip*> clips;
        const char* note;
    };
    const Case cases[] = {
        {{&a}, "a single clip is always the one played"},
        {{&a, &b, &c}, "each of three clips comes up"},
    };
    // In this loop c is the case and hides the clip c, whose address the table already holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SoundSet set{"set"};
        set.soundsElements = c.clips;
        engine::Random random(7);
        std::set<const engine::AudioClip*> drawn;
        // With three clips, 200 even draws would miss one with a chance of about 3 * (2/3)^200,
        // practically nil, and the fixed seed repeats the same draws on each run.
        for (int i = 0; i < 200; ++i) {
            drawn.insert(set.GetSound(random));
        }
        EXPECT_EQ(drawn, std::set<const engine::AudioClip*>(c.clips.begin(), c.clips.end()));
    }
}

}  // namespace
