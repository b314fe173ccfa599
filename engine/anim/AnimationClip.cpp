/*
 * Holds a motion's tracks and turns the seconds a state has played into a time within the clip, by
 * its wrap rule.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool AnimationClip::Track::Moves(Part part) const {
    const auto& axes = (*this)[part];
    return std::any_of(axes.begin(), axes.end(),
                       [](const AnimationCurve& curve) { return !curve.keys().empty(); });
}

AnimationClip::AnimationClip(std::string name, float duration, Wrap wrap, std::vector<Track> tracks)
    : _name(std::move(name)), _duration(duration), _wrap(wrap), _tracks(std::move(tracks)) {}

// Looping a clip of 0.6 seconds, 1.5 elapsed seconds give 0.3 and exactly 0.6 gives 0; holding
// gives 0.6 for both.
float AnimationClip::LocalTime(float elapsed) const {
    if (_duration <= 0.0f || elapsed <= 0.0f) {
        return 0.0f;
    }
    if (_wrap == Wrap::Hold) {
        return std::min(elapsed, _duration);
    }
    return std::fmod(elapsed, _duration);
}

}  // namespace engine
