#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/World.h"
#include "game/Assets/GameAssets.h"
#include "game/Managers/AudioBehaviour.h"
#include "game/Managers/SoundSet.h"
#include "game/Managers/VibrationBehaviour.h"

// What the player hears and feels: the game's synthesised clips in their sound sets, one
// player of them and the haptics, bound to the hits, the joins and the level's end. They obey
// the audio and vibration switches the pause menu restores from the settings. The crowd's own
// knocks and losses are felt too, lighter than the player's piece's.
class FeedbackComposition {
public:
    FeedbackComposition(engine::World& world, GameAssets& assets);

    Brevane::Managers::AudioBehaviour* audio = nullptr;
    Brevane::Managers::VibrationBehaviour* vibration = nullptr;

private:
    Brevane::Managers::SoundSet& MakeSet(GameAssets& assets, const char* name,
                                         const engine::AudioClip& clip, bool overlapping);
    void Wire(GameAssets& assets);
    void Play(const Brevane::Managers::SoundSet& sound,
              void (Brevane::Managers::VibrationBehaviour::*haptic)());
};
