#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A value over time drawn through keys: between two keys a cubic Hermite segment shaped by
// the left key's out-tangent and the right key's in-tangent (slopes in value per second).
// Before the first key and after the last the curve holds the end value.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // A straight ramp between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends, so the change starts and stops gently.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // Keeps the keys ordered by time.
    void AddKey(const Key& key);
    const std::vector<Key>& keys() const { return _keys; }
    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // The same value, found from `cursor` (the left key of the segment last used, kept by the
    // caller between calls): playback that moves forward a little each frame finds its segment
    // in one or two steps instead of a search.
    float Evaluate(float time, std::size_t& cursor) const;

private:
    // Whether the segment starting at key `left` holds `time`.
    bool Spans(std::size_t left, float time) const;
    // The left key of the segment holding a time strictly inside the keys.
    std::size_t SegmentAt(float time) const;

    std::vector<Key> _keys;
};

}  // namespace engine
