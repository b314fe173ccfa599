/*
 * Runs a world's tweens out of a pool of reusable records. Start takes a record from the idle
 * list, resets it under a new id and appends it to the running list, and the public factory
 * methods then fill in the fields their kind needs. OnAnimate advances the running records and
 * ends with Recycle, which moves the done ones back to the idle list. Between two recycles a done
 * record still sits in the running list, so the lookups and queries skip it by its _done flag.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "engine/scene/World.h"

namespace engine {

TweenSystem& TweenSystem::In(World& world) {
    if (auto* system = world.GetSystem<TweenSystem>()) {
        return *system;
    }
    return world.AddSystem<TweenSystem>();
}

Tween& TweenSystem::Start(Tween::Kind kind, Scenode* target, float duration) {
    // The pool grows by one record only when no idle one is left. The unique_ptr in _records keeps
    // it at a fixed address, so the raw pointers in _running and _idle stay valid when a vector
    // reallocates.
    if (_idle.empty()) {
        _records.push_back(std::make_unique<Tween>());
        _idle.push_back(_records.back().get());
    }
    Tween* tween = _idle.back();
    _idle.pop_back();
    // Records are reused but ids are not: each start passes the next number, so an id kept from an
    // earlier run does not match the tween that now occupies the same record.
    tween->Reset(_nextId++, kind, target, duration, defaultEase);
    _running.push_back(tween);
    return *tween;
}

Tween& TweenSystem::MoveLocalPosition(Scenode& target, const Vec3& to, float duration) {
    Tween& tween = Start(Tween::Kind::LocalMove, &target, duration);
    tween._to = to;
    return tween;
}

Tween& TweenSystem::MovePosition(Scenode& target, const Vec3& to, float duration) {
    Tween& tween = Start(Tween::Kind::WorldMove, &target, duration);
    tween._to = to;
    return tween;
}

Tween& TweenSystem::JumpTo(Scenode& target, const Vec3& to, float jumpPower, int jumps,
                           float duration) {
    Tween& tween = Start(Tween::Kind::Jump, &target, duration);
    // _to, _power and _count mean different things per kind: here the landing point, hop height
    // and hop count, in PunchScale the swing, its elasticity and the number of swings.
    tween._to = to;
    tween._power = jumpPower;
    tween._count = jumps;
    return tween;
}

Tween& TweenSystem::PunchScale(Scenode& target, const Vec3& punch, float duration, int vibrato,
                               float elasticity) {
    Tween& tween = Start(Tween::Kind::PunchScale, &target, duration);
    tween._to = punch;
    tween._count = std::max(0, vibrato);
    tween._power = elasticity;
    return tween;
}

Tween& TweenSystem::ScaleTo(Scenode& target, const Vec3& to, float duration) {
    Tween& tween = Start(Tween::Kind::Scale, &target, duration);
    tween._to = to;
    return tween;
}

Tween& TweenSystem::ShakeLocalPosition(Scenode& target, float duration, const Vec3& strength,
                                       int vibrato, float randomness) {
    Tween& tween = Start(Tween::Kind::Shake, &target, duration);
    tween._to = strength;
    tween._count = std::max(0, vibrato);
    // The turn is held between 0 and 180 degrees: 200 is stored as 180 and -5 as 0.
    tween._power = std::clamp(randomness, 0.0f, 180.0f);
    return tween;
}

Tween& TweenSystem::FloatTo(float from, float to, float duration,
                            std::function<void(float)> setter) {
    Tween& tween = Start(Tween::Kind::Float, nullptr, duration);
    tween._floatFrom = from;
    tween._floatTo = to;
    // The parameter is already this function's own copy, so moving it avoids copying the callable
    // a second time.
    tween._setter = std::move(setter);
    return tween;
}

// A tween that is done but not yet recycled counts as not found, so Kill and Complete by id return
// false for it.
Tween* TweenSystem::FindPlaying(TweenId id) const {
    auto it = std::find_if(_running.begin(), _running.end(),
                           [id](const Tween* t) { return t->_id == id && !t->_done; });
    return it == _running.end() ? nullptr : *it;
}

// Only the tweens running when the call began: one that a completion call starts on the same
// target is left to run.
template <class Fn>
int TweenSystem::ForEachPlayingOn(const Scenode& target, Fn&& fn) {
    int count = 0;
    // The loop goes by index up to a count taken beforehand because fn may run a completion call
    // that starts a tween. That push_back can reallocate _running, which would leave a range-for
    // or iterator dangling.
    const std::size_t running = _running.size();
    for (std::size_t i = 0; i < running; ++i) {
        Tween* tween = _running[i];
        // The flag is read at the moment of the visit, so a tween ended by a completion call
        // earlier in this loop is neither ended again nor counted.
        if (!tween->_done && tween->Targets(target)) {
            fn(*tween);
            ++count;
        }
    }
    return count;
}

int TweenSystem::Kill(const Scenode& target) {
    return ForEachPlayingOn(target, [](Tween& tween) { tween.Stop(); });
}

bool TweenSystem::Kill(TweenId id) {
    Tween* tween = FindPlaying(id);
    if (tween) {
        tween->Stop();
    }
    return tween != nullptr;
}

int TweenSystem::Complete(const Scenode& target, bool runCallbacks) {
    return ForEachPlayingOn(target, [runCallbacks](Tween& tween) { tween.Finish(runCallbacks); });
}

bool TweenSystem::Complete(TweenId id, bool runCallbacks) {
    Tween* tween = FindPlaying(id);
    if (tween) {
        tween->Finish(runCallbacks);
    }
    return tween != nullptr;
}

bool TweenSystem::IsPlaying(TweenId id) const {
    return FindPlaying(id) != nullptr;
}

bool TweenSystem::IsTweening(const Scenode& target) const {
    // Stricter than Kill and Complete: a tween that reports its target missing does not count
    // here, though it is still in the running list and not done.
    return std::any_of(_running.begin(), _running.end(), [&target](const Tween* t) {
        return !t->_done && t->Targets(target) && !t->TargetMissing();
    });
}

std::size_t TweenSystem::playingCount() const {
    // The size of _running would be too high after a Kill or Complete, since ended records stay in
    // it until the next Recycle.
    return static_cast<std::size_t>(
        std::count_if(_running.begin(), _running.end(), [](const Tween* t) { return !t->_done; }));
}

void TweenSystem::OnAnimate(World& world) {
    const float scaled = world.time().deltaTime();
    const float real = world.time().unscaledDeltaTime();
    // Tweens started by completion calls during this pass wait for the next frame.
    const std::size_t running = _running.size();
    for (std::size_t i = 0; i < running; ++i) {
        Tween* tween = _running[i];
        // The clock is chosen per tween: with the world at half speed, a 0.02 s frame gives 0.01
        // to a scaled tween and 0.02 to a real-time one.
        tween->Advance(tween->_realTime ? real : scaled);
    }
    Recycle();
}

// Ended records go back to the pool here only, never in the middle of a pass or of a call
// that a completion made, so no caller ever sees a record change under it.
void TweenSystem::Recycle() {
    // Kept in order by hand: the standard stable algorithms may allocate a buffer.
    std::size_t kept = 0;
    // Survivors slide down over the gaps: with A, B and C running and B done, A stays at 0, C
    // moves to 1 and the resize to 2 drops the leftover slot. The write position never passes the
    // read position, so no unread entry is lost. Starting order has to survive, because it decides
    // which of two tweens on the same value writes last.
    for (Tween* tween : _running) {
        if (tween->_done) {
            tween->Release();
            _idle.push_back(tween);
        } else {
            _running[kept++] = tween;
        }
    }
    _running.resize(kept);
}

}  // namespace engine
