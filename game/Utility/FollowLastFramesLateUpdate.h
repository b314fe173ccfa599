#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// Shows where `target` was at the end of the previous frame: detached from its parent, it takes
// the recorded pose every frame and records the new one after the frame's updates. It goes
// when the target goes. On its first frame it shows the target as it was before that frame.
class FollowLastFramesLateUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::Scenode> target;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnAfterUpdate() override;

private:
    void Record();

    engine::Quat rotationOffset;
    engine::Vec3 lastFramePos;
    engine::Quat lastFrameRot;
};
