/*
 * Builds one node that plays sounds and vibrations, then ties five game events to them. The clips
 * are made first as members, the node and its behaviours come next, and Wire runs last because its
 * listeners copy the audio and vibration pointers.
 */
#include "game/Content/FeedbackComposition.h"

#include "engine/audio/AudioSource.h"
#include "game/Content/SoundClips.h"

using Brevane::Managers::SoundSet;

FeedbackComposition::FeedbackComposition(engine::World& world, GameAssets& assets)
    : _hit(SoundClips::Hit()),
      _join(SoundClips::Join()),
      _win(SoundClips::Win()),
      _lose(SoundClips::Lose()) {
    world.Build([&] {
        engine::Scenode& node = world.CreateNode("Feedback");
        audio = &node.AddComponent<Brevane::Managers::AudioBehaviour>();
        // The behaviours get the address of the shared status variables, the same ones the pause
        // menu's toggles change.
        audio->audioStatus = &assets.audioStatus;
        audio->audioSource = &node.AddComponent<engine::AudioSource>();
        vibration = &node.AddComponent<Brevane::Managers::VibrationBehaviour>();
        vibration->vibrationStatus = &assets.vibrationStatus;
    });
    Wire(assets);
}

SoundSet& FeedbackComposition::MakeSet(GameAssets& assets, const char* name,
                                       const engine::AudioClip& clip, bool overlapping) {
    SoundSet& set = assets.registry.Get<SoundSet>(name);
    // The set comes from the registry by name but only points at the clip, which belongs to this
    // object, so the clip must live as long as the set is played.
    set.soundsElements = {&clip};
    set.isOnePlayShoot = overlapping;
    return set;
}

void FeedbackComposition::Wire(GameAssets& assets) {
    // Hits and joins come in bursts and overlap; a level's end plays alone.
    SoundSet& hit = MakeSet(assets, "hitSound", _hit, true);
    SoundSet& join = MakeSet(assets, "joinSound", _join, true);
    SoundSet& win = MakeSet(assets, "winSound", _win, false);
    SoundSet& lose = MakeSet(assets, "loseSound", _lose, false);
    auto* a = audio;
    auto* v = vibration;
    assets.onPlayerHitEnemy.Register(*a, [a, v, &hit] {
        a->PlaySound(hit);
        v->Light();
    });
    // Both hit directions share one sound; only the vibration tells them apart.
    assets.onEnemyHitPlayer.Register(*a, [a, v, &hit] {
        a->PlaySound(hit);
        v->Heavy();
    });
    assets.onCrowdGrew.Register(*a, [a, v, &join](int) {
        a->PlaySound(join);
        v->Soft();
    });
    assets.onLevelWin.Register(*a, [a, v, &win] {
        a->PlaySound(win);
        v->Success();
    });
    assets.onLevelFail.Register(*a, [a, v, &lose] {
        a->PlaySound(lose);
        v->Failure();
    });
}
