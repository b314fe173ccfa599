#pragma once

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

private:
    std::vector<Key> _keys;
};

}  // namespace engine
