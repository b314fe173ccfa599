#pragma once

namespace engine {

// Reasons for game time to stand still whatever its scale asks. Each is taken and given back
// by its own owner, so a pause, a hidden window and a slow motion never undo one another.
enum class TimeHold : unsigned { Menu = 1u << 0, Hidden = 1u << 1 };

// The clocks of one World. Scaled time stops when the scale is 0 or while any hold is taken;
// real time never does.
class Time {
public:
    // Inside a physics step this is the fixed step, so physics code reads one clock.
    float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float time() const { return _time; }
    float realtimeSinceStartup() const { return _realTime; }
    // The scale game time runs at now: 0 while held.
    float timeScale() const { return _holds != 0 ? 0.0f : _timeScale; }
    // The scale asked for, which comes back when the last hold is given back.
    float requestedTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    void setHeld(TimeHold hold, bool held);
    bool held(TimeHold hold) const { return (_holds & static_cast<unsigned>(hold)) != 0; }
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void setFixedDeltaTime(float dt) { _fixedDeltaTime = dt; }
    long frameCount() const { return _frameCount; }

    void setInFixedStep(bool inFixedStep) { _inFixedStep = inFixedStep; }
    bool inFixedStep() const { return _inFixedStep; }

    // Starts a frame that lasted `realSeconds` of wall-clock time.
    void Advance(float realSeconds);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _time = 0.0f;
    float _realTime = 0.0f;
    float _timeScale = 1.0f;
    unsigned _holds = 0;
    float _fixedDeltaTime = 0.02f;
    long _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
