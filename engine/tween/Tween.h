#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/tween/Ease.h"

namespace engine {

class Random;

// Names one tween for its whole life; 0 names none. Ids are never reused.
using TweenId = std::uint64_t;

// One running tween: what it animates, over how long, on which curve, and what to call when
// it ends. A TweenSystem makes it and reuses the record once it has ended, so hold id(), not
// the reference, to reach a tween later. The setters return the tween so that they chain:
//   tweens.MoveLocalPosition(node, to, 1.0f).SetEase(Ease::OutBack).OnComplete(done);
class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenId id() const { return _id; }
    bool isPlaying() const { return !_done; }
    float duration() const { return _duration; }

    // Ease::Unset picks the system's default curve.
    Tween& SetEase(Ease ease);
    // Seconds on the tween's own clock before it starts; start values are read when it does.
    Tween& SetDelay(float seconds);
    // Real time goes on while the game is paused (time scale 0); scaled time does not.
    Tween& SetRealTime(bool realTime = true);
    // Ties a float tween to a node: it ends silently with the node, and Kill or Complete of
    // the node reach it.
    Tween& SetTarget(Scenode& target);
    Tween& OnComplete(std::function<void()> call);

private:
    friend class TweenSystem;

    enum class Kind { LocalMove, WorldMove, Jump, PunchScale, Scale, Shake, Float };

    void Reset(TweenId id, Kind kind, Scenode* target, float duration, Ease defaultEase);
    void Release();
    bool Targets(const Scenode& node) const;
    bool TargetMissing() const;

    void Advance(float seconds);
    // Jumps to the end values; calls the completion only when asked.
    void Finish(bool runCallback);
    void Stop() { _done = true; }

    void Begin();
    void BuildShakePath(Random& random);
    void Apply(float progress);
    void ApplyEnd();
    void WriteVector(const Vec3& value);
    void WritePunch(const Vec3& offset);
    Vec3 PunchOffset(float eased) const;
    Vec3 ShakeOffset(float eased) const;
    Vec3 JumpPosition(float eased) const;

    TweenId _id = 0;
    Kind _kind = Kind::Float;
    Ref<Scenode> _target;
    bool _hasTarget = false;
    bool _begun = false;
    bool _done = true;
    bool _realTime = false;
    Ease _ease = Ease::Linear;
    Ease _defaultEase = Ease::Linear;
    float _duration = 0.0f;
    // Seconds since the start; negative while a delay runs. Kept in double so that a duration
    // of whole frames adds up to itself.
    double _clock = 0.0;

    Vec3 _from;
    Vec3 _written;        // the scale a punch wrote last
    Vec3 _to;             // end point or end scale; the punch; the shake's strength per axis
    float _power = 0.0f;  // jump height; punch elasticity; shake randomness in degrees
    int _count = 0;       // jumps; punch and shake oscillations
    float _floatFrom = 0.0f;
    float _floatTo = 0.0f;
    std::function<void(float)> _setter;
    std::function<void()> _onComplete;
    std::vector<Vec3> _shakePath;  // offsets from the rest position, first and last zero
};

}  // namespace engine
