#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Gives the platform's pointers (finger ids of any size, the mouse under a key of its own) the
// small ids phones use: a finger that lands takes the lowest id nobody holds, and keeps it until
// it lifts.
class PointerIds {
public:
    static constexpr int Unknown = -1;

    // The id `pointer` goes by; with `claim` a pointer without one takes the lowest free id,
    // otherwise it reads as Unknown (it went down before the window saw it).
    int Id(std::int64_t pointer, bool claim);
    void Release(std::int64_t pointer);
    void ReleaseAll();

private:
    struct Slot {
        std::int64_t pointer = 0;
        bool held = false;
    };
    std::vector<Slot> _slots;  // index: the small id
};

}  // namespace engine
