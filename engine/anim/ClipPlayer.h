#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationRig.h"
#include "engine/anim/ClipSampler.h"

namespace engine {

class Scenode;

// Plays an animator's clips on its node: samples the clip of the state that plays into a pose,
// blends it with the clip it replaced while a cross-fade lasts, and writes the pose to the
// nodes. Every buffer is sized when the clips are bound, so steady playback allocates nothing.
class ClipPlayer {
public:
    static constexpr int kNoClip = -1;

    // Adds a clip and gives the handle to play it by. Clips added after Bind wait for the next.
    int Add(std::shared_ptr<const AnimationClip> clip);
    bool empty() const { return _samplers.empty(); }
    bool bound() const { return _bound; }
    // Resolves every clip's tracks below `root` and takes the nodes' current poses as rest.
    // Reports each track whose node is missing in `missing`, as "clip: path".
    void Bind(Scenode& root, std::vector<std::string>& missing);

    // Switches to `clip` (or to none), fading from what is shown over `fadeSeconds`. A clip
    // started again fades from its own shown pose, so a state that restarts does not jump.
    void Play(int clip, float fadeSeconds);
    // Shows the playing clip `elapsed` seconds into its state, `deltaTime` after the last
    // call; does nothing before Bind. A fade lasts from the state's start until `elapsed`
    // reaches its length, so the frame a state begins still shows the pose it fades from.
    void Update(float elapsed, float deltaTime);

    bool fading() const { return _fadeSeconds > 0.0f; }

private:
    enum class FadeSource { PreviousClip, FrozenPose };

    void SampleInto(int clip, float elapsed, AnimationPose& out);

    std::vector<ClipSampler> _samplers;
    AnimationRig _rig;
    bool _bound = false;

    int _current = kNoClip;
    int _previous = kNoClip;
    FadeSource _fadeSource = FadeSource::PreviousClip;
    float _previousElapsed = 0.0f;
    float _lastElapsed = 0.0f;
    float _fadeSeconds = 0.0f;
    bool _hasShown = false;

    AnimationPose _from;
    AnimationPose _to;
    AnimationPose _shown;
};

}  // namespace engine
