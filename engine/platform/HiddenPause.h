#pragma once

namespace engine {

class AudioMixer;
class Time;

// Holds the game while nobody can see it (a hidden tab, a minimised window): game time stands
// still as under the pause menu, and the sound stops. Shown again, it gives back only its own
// hold: a game paused from its menu stays paused, and a slow motion that ended meanwhile has
// already handed back its scale.
class HiddenPause {
public:
    // Called whenever the platform says the screen went hidden or came back; a repeat of the
    // current state changes nothing. `mixer` may be null (no sound in this run).
    void SetHidden(bool hidden, Time& time, AudioMixer* mixer);
    bool holding() const { return _holding; }

private:
    bool _holding = false;
};

}  // namespace engine
