/*
 * Rebuilds the slot lists of all hooks together when marked stale, and otherwise hands out the
 * ones it has.
 */
#include "engine/scene/BehaviourHooks.h"

#include "engine/scene/Behaviour.h"

namespace engine {

const std::vector<std::size_t>& BehaviourHooks::Users(Hook hook,
                                                      const std::vector<Behaviour*>& behaviours) {
    if (_stale) {
        Refresh(behaviours);
    }
    return _users[hook];
}

void BehaviourHooks::Refresh(const std::vector<Behaviour*>& behaviours) {
    _stale = false;
    for (std::size_t hook = 0; hook < kHookCount; ++hook) {
        std::vector<std::size_t>& users = _users[hook];
        users.clear();
        const std::uint8_t bit = Bit(static_cast<Hook>(hook));
        for (std::size_t slot = 0; slot < behaviours.size(); ++slot) {
            const Behaviour* behaviour = behaviours[slot];
            // Null places are skipped but still counted, so a slot stays an index into
            // `behaviours`: of three with the middle one null, slots 0 and 2 can be listed.
            if (behaviour && !behaviour->LeftHook(bit)) {
                users.push_back(slot);
            }
        }
    }
}

}  // namespace engine
