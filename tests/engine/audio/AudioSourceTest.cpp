/*
 * Drives an audio source through its public calls and listens to the result at the world's mixer.
 * The source keeps one sound of its own, which Play restarts and Stop, volume, loop and disabling
 * act on; one-shots run beside it as separate voices. Expected levels are sums of constant clips,
 * so a level tells which sounds are still heard.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"

namespace {

constexpr int kSourceRate = 1000;

struct SourceFixture {
    engine::World world;
    // The source is given no mixer directly, only a node in this world, so the mixer is added to
    // the world first.
    engine::AudioMixer& mixer = world.AddSystem<engine::AudioMixer>(kSourceRate);
    engine::Scenode& node = world.CreateNode("speaker");
    engine::AudioSource& source = node.AddComponent<engine::AudioSource>();
    engine::AudioClip low{"low", std::vector<float>(200, 0.1f), kSourceRate};
    engine::AudioClip high{"high", std::vector<float>(200, 0.4f), kSourceRate};

    // Listening also plays: each call moves the running sounds on by one frame.
    float Heard() {
        float sample = 0.0f;
        mixer.Render(&sample, 1);
        return sample;
    }
};

TEST(AudioSource, PlayRestartsItsOwnClipWhileOneShotsOverlapIt) {
    SourceFixture f;
    f.source.setClip(&f.low);
    f.source.Play();
    EXPECT_TRUE(f.source.isPlaying());
    f.source.PlayOneShot(f.high, 0.5f);
    EXPECT_FLOAT_EQ(f.Heard(), 0.1f + 0.2f);

    f.source.setClip(&f.high);
    f.source.Play();
    EXPECT_FLOAT_EQ(f.Heard(), 0.4f + 0.2f) << "the old clip ended, the one-shot goes on";
    EXPECT_EQ(f.mixer.PlayingCount(), 2u);

    f.source.Stop();
    EXPECT_FALSE(f.source.isPlaying());
    EXPECT_FLOAT_EQ(f.Heard(), 0.2f) << "stopping the source leaves its one-shot";
}

TEST(AudioSource, VolumeAndLoopReachTheSoundAlreadyPlaying) {
    SourceFixture f;
    f.source.setClip(&f.high);
    f.source.Play();
    f.source.setVolume(0.25f);
    EXPECT_FLOAT_EQ(f.Heard(), 0.1f);
    f.source.setVolume(3.0f);
    EXPECT_FLOAT_EQ(f.source.volume(), 1.0f) << "volume is kept within 0..1";

    f.source.setLoop(true);
    // 500 frames are more than two lengths of the 200-frame clip, so the sound survives only if
    // the loop flag reached the running voice. Once looping is off, another 500 run past its end.
    std::vector<float> out(500);
    f.mixer.Render(out.data(), out.size());
    EXPECT_TRUE(f.source.isPlaying());
    f.source.setLoop(false);
    f.mixer.Render(out.data(), out.size());
    EXPECT_FALSE(f.source.isPlaying()) << "a finished non-looping clip stops";
}

TEST(AudioSource, DisablingOrDestroyingTheSourceSilencesIt) {
    SourceFixture f;
    f.source.setClip(&f.low);
    f.source.Play();
    f.source.setEnabled(false);
    EXPECT_FALSE(f.source.isPlaying());
    f.source.Play();
    EXPECT_EQ(f.mixer.PlayingCount(), 0u) << "a disabled source does not play";

    f.source.setEnabled(true);
    f.source.Play();
    // The source goes with its node, so from here on only the mixer may be asked.
    f.world.DestroyImmediate(f.node);
    EXPECT_EQ(f.Heard(), 0.0f);
}

TEST(AudioSource, AWorldWithoutAMixerIsSilent) {
    engine::World world;
    auto& source = world.CreateNode("speaker").AddComponent<engine::AudioSource>();
    const engine::AudioClip clip("c", std::vector<float>(10, 0.5f), kSourceRate);
    source.setClip(&clip);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
