#pragma once

#include "engine/render/VirtualCamera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Points the end-of-track virtual camera at the end point of the level just loaded: each
// level brings its own.
class VirtualCameraHandler : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> endGameCamera;

    // Bound to the level-loaded channel.
    void OnLevelLoad();
};
