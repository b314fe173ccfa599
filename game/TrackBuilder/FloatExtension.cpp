#include "game/TrackBuilder/FloatExtension.h"

#include <cmath>

namespace Brevane::TrackBuilder {

bool FloatExtension::Between(float val, float min, float max) {
    return min <= val && val <= max;
}

float FloatExtension::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

namespace {
// Nearest whole number, halves to even. The half is added in double: in float, v + 0.5 itself
// rounds, which turns 0.49999997 into 1 and odd whole numbers above 2^23 into their neighbour.
float RoundHalfToEven(float v) {
    const float fraction = v - std::trunc(v);
    if (fraction == 0.5f || fraction == -0.5f) {
        const float down = std::floor(v);
        return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
    }
    const double wide = v;
    return static_cast<float>(v >= 0.0f ? std::floor(wide + 0.5) : std::ceil(wide - 0.5));
}
}  // namespace

float FloatExtension::Round(float val, int digits) {
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    return RoundHalfToEven(scale * val) / scale;
}

}  // namespace Brevane::TrackBuilder
