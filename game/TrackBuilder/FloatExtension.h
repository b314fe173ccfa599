#pragma once

namespace Brevane::TrackBuilder {

// Small float helpers for authoring code; the running game does not call them.
class FloatExtension {
public:
    // Both ends inclusive.
    static bool Between(float val, float min, float max);
    // Linear map of [from1, to1] onto [from2, to2], not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // Rounds to `digits` decimals; exact halves go to the even neighbour.
    static float Round(float val, int digits);
};

}  // namespace Brevane::TrackBuilder
