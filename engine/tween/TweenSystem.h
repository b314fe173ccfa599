#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Scenode;
class World;

// The world's tweens. They advance once a frame, after the routines, on scaled time unless a
// tween asks for real time. Ended tweens go back to a pool, so a game that keeps starting
// tweens stops allocating once the pool is as large as the most it ever runs at once.
// Tweens on the same value run side by side; the one started last writes last.
class TweenSystem : public WorldSystem {
public:
    // The curve of every tween that names none.
    Ease defaultEase = Ease::OutQuad;

    // The world's tween system, added to the world on first use.
    static TweenSystem& In(World& world);

    Tween& MoveLocalPosition(Scenode& target, const Vec3& to, float duration);
    Tween& MovePosition(Scenode& target, const Vec3& to, float duration);
    // World position in `jumps` hops of `jumpPower` height, landing on `to`.
    Tween& JumpTo(Scenode& target, const Vec3& to, float jumpPower, int jumps, float duration);
    // Local scale swings toward scale + `punch` and back, `vibrato` times, ending where it was.
    Tween& PunchScale(Scenode& target, const Vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
    Tween& ScaleTo(Scenode& target, const Vec3& to, float duration);
    // Local position swings about where it was, `vibrato` times, never beyond `strength` on
    // any axis, each swing turned up to `randomness` degrees; it fades out and ends at rest.
    Tween& ShakeLocalPosition(Scenode& target, float duration, const Vec3& strength,
                              int vibrato = 10, float randomness = 90.0f);
    // Any float, written through `setter` (an image's alpha, a material property).
    Tween& FloatTo(float from, float to, float duration, std::function<void(float)> setter);

    // Stop where they are, without completion calls. Return how many were stopped.
    int Kill(const Scenode& target);
    bool Kill(TweenId id);
    // Jump to their end values, with or without their completion calls.
    int Complete(const Scenode& target, bool runCallbacks = true);
    bool Complete(TweenId id, bool runCallbacks = true);

    bool IsPlaying(TweenId id) const;
    bool IsTweening(const Scenode& target) const;
    std::size_t playingCount() const;

    void OnAnimate(World& world) override;

private:
    Tween& Start(Tween::Kind kind, Scenode* target, float duration);
    Tween* FindPlaying(TweenId id) const;
    template <class Fn>
    int ForEachPlayingOn(const Scenode& target, Fn&& fn);
    void Recycle();

    std::vector<std::unique_ptr<Tween>> _records;
    std::vector<Tween*> _running;
    std::vector<Tween*> _idle;
    TweenId _nextId = 1;
};

}  // namespace engine
