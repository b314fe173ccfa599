/*
 * Creates one node that carries the sound player and the haptics, then ties game events to a sound
 * and a haptic preset. MakeSet prepares the named sound sets, Wire registers the handlers, and
 * each handler ends in Play, which triggers both. The handlers capture this object, so it must
 * outlive any raise of those channels.
 */
#include "game/Composition/FeedbackComposition.h"

#include "engine/audio/AudioSource.h"
#include "game/Procedural/SoundClips.h"

using Brevane::Managers::SoundSet;

FeedbackComposition::FeedbackComposition(engine::World& world, GameAssets& assets) {
    world.Build([&] {
        engine::Scenode& node = world.CreateNode("Feedback");
        audio = &node.AddComponent<Brevane::Managers::AudioBehaviour>();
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
    // The set keeps the clip's address, so the clip has to outlive the set.
    set.soundsElements = {&clip};
    set.isOnePlayShoot = overlapping;
    return set;
}

void FeedbackComposition::Wire(GameAssets& assets) {
    // Hits and joins come in bursts and overlap; a level's end plays alone.
    SoundSet& hit = MakeSet(assets, "hitSound", SoundClips::Hit(), true);
    SoundSet& join = MakeSet(assets, "joinSound", SoundClips::Join(), true);
    SoundSet& fall = MakeSet(assets, "fallSound", SoundClips::Fall(), true);
    SoundSet& win = MakeSet(assets, "winSound", SoundClips::Win(), false);
    SoundSet& lose = MakeSet(assets, "loseSound", SoundClips::Lose(), false);
    using Vibration = Brevane::Managers::VibrationBehaviour;
    // Each event: its sound and the haptic preset it is felt as.
    struct Binding {
        engine::EventChannel<>& channel;
        const SoundSet& sound;
        void (Vibration::*haptic)();
    };
    const Binding bindings[] = {
        {assets.onPlayerHitEnemy, hit, &Vibration::Light},
        {assets.onEnemyHitPlayer, hit, &Vibration::Heavy},
        {assets.onCrowdHitEnemy, hit, &Vibration::Rigid},
        {assets.onMemberLost, fall, &Vibration::Medium},
        {assets.onLevelWin, win, &Vibration::Success},
        {assets.onLevelFail, lose, &Vibration::Failure},
    };
    for (const Binding& binding : bindings) {
        // The table is gone once Wire returns, so nothing may refer to a Binding itself: the sound
        // reference is bound to the registry's set, and the haptic pointer is copied.
        binding.channel.Register(*audio, [this, &sound = binding.sound, haptic = binding.haptic] {
            Play(sound, haptic);
        });
    }
    // This channel carries a number and so does not fit the table. The number is ignored: a raise
    // gives one sound and one soft haptic, however many joined.
    assets.onCrowdGrew.Register(*audio, [this, &join](int) { Play(join, &Vibration::Soft); });
}

void FeedbackComposition::Play(const SoundSet& sound,
                               void (Brevane::Managers::VibrationBehaviour::*haptic)()) {
    audio->PlaySound(sound);
    (vibration->*haptic)();
}
