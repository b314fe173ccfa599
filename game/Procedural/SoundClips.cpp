/*
 * Synthesises short sound effects sample by sample. A maker hands its notes to Phrase, which has
 * AppendNote add each one to a single buffer under its own Envelope; that buffer then becomes a
 * named AudioClip at SampleRate. Only the hit mixes noise over its tone. The public functions
 * reach the makers through engine::BuiltOnce, so a maker takes no arguments and its result cannot
 * vary by caller.
 */
#include "game/Procedural/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/core/BuiltOnce.h"

namespace SoundClips {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

struct Note {
    float startHz;
    float endHz;  // a sweep when it differs from startHz
    float seconds;
};

// Drops any fraction of a sample: 0.25 s gives 12000.
std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(seconds * static_cast<float>(SampleRate));
}

// A quick fade-in against clicks, then an exponential fall; `decay` is the 1/e time.
float Envelope(float t, float decay) {
    constexpr float attack = 0.004f;
    // At 2 ms the fade-in factor is 0.5, and it reaches 1 after 192 samples; the fall already runs
    // from t = 0, so the product stays below 1.
    return std::min(t / attack, 1.0f) * std::exp(-t / decay);
}

// Appends a note: a sine plus a softer octave for body, its pitch gliding linearly.
void AppendNote(std::vector<float>& out, const Note& note, float amplitude, float decay) {
    const std::size_t frames = Frames(note.seconds);
    float phase = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(SampleRate);
        const float hz = note.startHz + (note.endHz - note.startHz) * (t / note.seconds);
        // Summing the phase step by step keeps the wave continuous while hz changes; sin(TwoPi *
        // hz * t) would glide twice as far. Wrapping at a full turn keeps the float precise and
        // leaves the octave unbroken, since 2 * phase then jumps by two whole turns.
        phase = std::fmod(phase + TwoPi * hz / static_cast<float>(SampleRate), TwoPi);
        const float tone = std::sin(phase) + 0.3f * std::sin(2.0f * phase);
        // The two sines can sum to at most 1.3, so dividing by it makes `amplitude` a true
        // ceiling.
        out.push_back(amplitude * Envelope(t, decay) * tone / 1.3f);
    }
}

// Notes follow one another without gap or overlap, and each restarts the phase and the envelope.
std::vector<float> Phrase(std::initializer_list<Note> notes, float amplitude, float decay) {
    std::vector<float> out;
    for (const Note& note : notes) {
        AppendNote(out, note, amplitude, decay);
    }
    return out;
}

// A fixed linear congruential sequence mapped to -1..1: noise that is the same every run.
class Noise {
public:
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly: 0 maps to -1 and 16777215 to 1. The low bits of
        // such a sequence repeat soonest, so they are dropped.
        return static_cast<float>(_state >> 8) / 8388607.5f - 1.0f;
    }

private:
    std::uint32_t _state = 0x9E3779B9u;
};

engine::AudioClip MakeHit() {
    constexpr float seconds = 0.08f;
    std::vector<float> samples = Phrase({{190.0f, 90.0f, seconds}}, 0.5f, 0.03f);
    Noise noise;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(SampleRate);
        // The noise dies away in 8 ms against the tone's 30, leaving a click at the front;
        // together they peak below 0.5 + 0.35 = 0.85.
        samples[i] += 0.35f * Envelope(t, 0.008f) * noise.Next();
    }
    return engine::AudioClip("hit", std::move(samples), SampleRate);
}

engine::AudioClip MakeFall() {
    return engine::AudioClip("fall", Phrase({{420.0f, 150.0f, 0.25f}}, 0.55f, 0.12f), SampleRate);
}

engine::AudioClip MakeJoin() {
    return engine::AudioClip("join", Phrase({{660.0f, 990.0f, 0.12f}}, 0.6f, 0.06f), SampleRate);
}

engine::AudioClip MakeEvolve() {
    return engine::AudioClip(
        "evolve", Phrase({{440.0f, 880.0f, 0.14f}, {1318.5f, 1318.5f, 0.3f}}, 0.6f, 0.15f),
        SampleRate);
}

engine::AudioClip MakeWin() {
    // C5 E5 G5, then a held C6.
    return engine::AudioClip("win",
                             Phrase({{523.25f, 523.25f, 0.11f},
                                     {659.25f, 659.25f, 0.11f},
                                     {783.99f, 783.99f, 0.11f},
                                     {1046.5f, 1046.5f, 0.45f}},
                                    0.6f, 0.18f),
                             SampleRate);
}

engine::AudioClip MakeLose() {
    // G4 Eb4, then C4 sagging flat.
    return engine::AudioClip(
        "lose",
        Phrase({{392.0f, 392.0f, 0.18f}, {311.13f, 311.13f, 0.18f}, {261.63f, 246.94f, 0.5f}}, 0.6f,
               0.25f),
        SampleRate);
}

}  // namespace

const engine::AudioClip& Hit() {
    return engine::BuiltOnce<&MakeHit>();
}

const engine::AudioClip& Fall() {
    return engine::BuiltOnce<&MakeFall>();
}

const engine::AudioClip& Join() {
    return engine::BuiltOnce<&MakeJoin>();
}

const engine::AudioClip& Evolve() {
    return engine::BuiltOnce<&MakeEvolve>();
}

const engine::AudioClip& Win() {
    return engine::BuiltOnce<&MakeWin>();
}

const engine::AudioClip& Lose() {
    return engine::BuiltOnce<&MakeLose>();
}

}  // namespace SoundClips
