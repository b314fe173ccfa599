/*
 * Keeps one sampler per clip, all sharing one rig, and turns the playing clip into node poses. Add
 * and Bind prepare the samplers, Play only records what to show and how to fade, and Update does
 * the sampling, blending and writing. The last pose shown is kept, because a later fade may start
 * from it.
 */
#include "engine/anim/ClipPlayer.h"

#include <utility>

#include "engine/scene/Scenode.h"

namespace engine {

int ClipPlayer::Add(std::shared_ptr<const AnimationClip> clip) {
    _samplers.emplace_back(std::move(clip));
    _bound = false;
    return static_cast<int>(_samplers.size()) - 1;
}

void ClipPlayer::Bind(Scenode& root, std::vector<std::string>& missing) {
    _rig.Reset(root);
    for (ClipSampler& sampler : _samplers) {
        std::vector<std::string> paths;
        sampler.Bind(_rig, paths);
        for (const std::string& path : paths) {
            missing.push_back(sampler.clip().name() + ": " + path);
        }
    }
    // The poses can be sized only after every sampler has claimed its slots in the rig.
    _from.Resize(_rig.size());
    _to.Resize(_rig.size());
    _shown.Resize(_rig.size());
    _shown.CopyFrom(_rig.rest());
    _bound = true;
}

void ClipPlayer::Play(int clip, float fadeSeconds) {
    if (fadeSeconds <= 0.0f || !_hasShown) {
        _fadeSeconds = 0.0f;
    } else {
        // A fade that is cut short starts the next one from what it showed last; a steady clip
        // keeps playing under the new one until the fade ends.
        _fadeSource =
            fading() || clip == _current ? FadeSource::FrozenPose : FadeSource::PreviousClip;
        // The pose is copied because later updates overwrite `_shown` while the fade still needs
        // its start.
        if (_fadeSource == FadeSource::FrozenPose) {
            _from.CopyFrom(_shown);
        }
        _previous = _current;
        _previousElapsed = _lastElapsed;
        _fadeSeconds = fadeSeconds;
    }
    _current = clip;
}

void ClipPlayer::Update(float elapsed, float deltaTime) {
    if (!_bound) {
        return;
    }
    _lastElapsed = elapsed;
    if (!fading()) {
        SampleInto(_current, elapsed, _shown);
    } else {
        if (_fadeSource == FadeSource::PreviousClip) {
            _previousElapsed += deltaTime;
            SampleInto(_previous, _previousElapsed, _from);
        }
        SampleInto(_current, elapsed, _to);
        // The weight follows the new state's own time: 0.1 seconds into a fade of 0.5 it is 0.2.
        // Blend clamps an overshoot, so the last fading frame shows the new pose in full.
        const float weight = elapsed / _fadeSeconds;
        AnimationPose::Blend(_from, _to, weight, _shown);
        if (weight >= 1.0f) {
            _fadeSeconds = 0.0f;
        }
    }
    _rig.Write(_shown);
    _hasShown = true;
}

void ClipPlayer::SampleInto(int clip, float elapsed, AnimationPose& out) {
    if (clip == kNoClip) {
        // The rest pose marks nothing as moved, so outside a fade Write leaves the nodes alone.
        out.CopyFrom(_rig.rest());
    } else {
        _samplers[static_cast<std::size_t>(clip)].Sample(elapsed, _rig, out);
    }
}

}  // namespace engine
