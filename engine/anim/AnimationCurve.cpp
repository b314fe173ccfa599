/*
 * Finds the two keys around a time and joins them with a cubic. The constructor and AddKey both
 * leave the keys sorted by time, which the binary search and the end checks rely on. Evaluate
 * answers times at or beyond the ends itself, so a segment is looked up only between keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
bool EarlierThan(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
    return a.time < b.time;
}

// The basis takes t from 0 to 1, so the tangents, being slopes over time, are scaled by the span.
// With flat tangents, values 0 and 10 and t = 0.25, the result is 10 * (0.1875 - 0.03125) =
// 1.5625.
float Hermite(const AnimationCurve::Key& left, const AnimationCurve::Key& right, float time) {
    const float span = right.time - left.time;
    if (span <= 0.0f) {
        return right.value;
    }
    const float t = (time - left.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * left.value +
           (t3 - 2.0f * t2 + t) * span * left.outTangent + (-2.0f * t3 + 3.0f * t2) * right.value +
           (t3 - t2) * span * right.inTangent;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span > 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve(
        {{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Key& key) {
    // A key goes in after those with the same time, the order the stable sort gives too.
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, EarlierThan), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    const std::size_t left = SegmentAt(time);
    return Hermite(_keys[left], _keys[left + 1], time);
}

float AnimationCurve::Evaluate(float time, std::size_t& cursor) const {
    if (_keys.size() < 2 || time <= _keys.front().time || time >= _keys.back().time) {
        return Evaluate(time);
    }
    // Cheapest first: the same segment, the next one, then a full search, which also covers a jump
    // back in time.
    if (!Spans(cursor, time)) {
        cursor = Spans(cursor + 1, time) ? cursor + 1 : SegmentAt(time);
    }
    return Hermite(_keys[cursor], _keys[cursor + 1], time);
}

bool AnimationCurve::Spans(std::size_t left, float time) const {
    return left + 1 < _keys.size() && _keys[left].time <= time && time < _keys[left + 1].time;
}

std::size_t AnimationCurve::SegmentAt(float time) const {
    // With keys at 0, 1 and 2 and time 1.5, the first later key is index 2, so the left key is 1.
    const auto right =
        std::upper_bound(_keys.begin(), _keys.end(), Key{time, 0.0f, 0.0f, 0.0f}, EarlierThan);
    return static_cast<std::size_t>(right - _keys.begin()) - 1;
}

}  // namespace engine
