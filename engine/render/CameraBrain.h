#pragma once

#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// Drives its own node (the real camera, or the rig that carries it) from the virtual cameras:
// after every update it shows the live virtual camera of the highest priority and, when that
// changes, blends from what it showed over `blendTime` seconds of scaled time. Anything that
// should move on top of the brain's pose (a shake) goes on a child node.
class CameraBrain : public Behaviour {
public:
    float blendTime = 2.0f;
    Ease blendEase = Ease::InOutSine;

    bool IsBlending() const { return _blending; }
    // The next update shows the best live camera as it should stand, snapped, with no blend
    // from what was shown before: for a change of scene the player does not see (behind a fade).
    void Cut() { _cutPending = true; }
    VirtualCamera* activeCamera() const { return _active.Get(); }

protected:
    void OnAfterUpdate() override;

private:
    VirtualCamera* PickBest() const;
    void SwitchTo(VirtualCamera& camera);
    void ShowPose();

    Ref<VirtualCamera> _active;
    // The blend starts from this camera while it exists, else from the pose held when the
    // blend began (a camera that was destroyed, or a blend that was cut by another).
    Ref<VirtualCamera> _blendSource;
    Vec3 _blendFromPosition;
    Quat _blendFromRotation;
    double _blendElapsed = 0.0;
    bool _blending = false;
    bool _hasShown = false;
    bool _cutPending = false;
    std::vector<VirtualCamera*> _live;  // reused every frame
};

}  // namespace engine
