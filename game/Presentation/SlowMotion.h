#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

// A short dip of the game's time scale that ends by itself after some real seconds. It only
// ever hands back the time scale it set: a pause or a hidden window holding time meanwhile
// stays in force until it lets go, and the dip ends on its own real-time clock either way.
class SlowMotion : public engine::Behaviour {
public:
    // Slows time to `scale` for `realSeconds`; a pause already in force is left alone.
    void Play(float scale, float realSeconds);
    // Ends a slow motion in progress at once.
    void Stop();
    bool IsPlaying() const { return _routine != 0; }

private:
    engine::Routine RestoreAfter(float realSeconds);
    // Back to normal speed, unless someone else (a pause) has set the time scale since.
    void HandBack();

    float _scale = 1.0f;
    engine::RoutineId _routine = 0;
};
