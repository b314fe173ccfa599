#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// Which of a world's behaviours use each per-frame hook, as places in the world's list of
// behaviours, in that list's order. A behaviour whose hook turns out to be the empty one every
// behaviour inherits leaves that hook's list, so the frame's loops step only over behaviours
// with work to do. The lists are made again from the world's list when it changes.
class BehaviourHooks {
public:
    enum Hook : std::uint8_t { kUpdate, kAfterUpdate, kPhysicsStep, kHookCount };

    static constexpr std::uint8_t Bit(Hook hook) { return static_cast<std::uint8_t>(1u << hook); }

    void MarkStale() { _stale = true; }
    // The places of the behaviours that use `hook`; made afresh first when stale. Stays as it
    // is, whatever is added or left meanwhile, until the next call.
    const std::vector<std::size_t>& Users(Hook hook, const std::vector<Behaviour*>& behaviours);

private:
    void Refresh(const std::vector<Behaviour*>& behaviours);

    std::array<std::vector<std::size_t>, kHookCount> _users;
    bool _stale = true;
};

}  // namespace engine
