#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/Utility/ShaderParamFloat.h"

// Runs named float parameters upward at one unit per second of game time on a set of
// renderers' own materials when asked by name, and switches itself off while none runs.
// The running and startable lists point into `shaderParams`, so a parameter started twice
// advances twice per frame, as the same entry appears twice.
class ShaderAnimator : public engine::Behaviour {
public:
    std::vector<ShaderParamFloat> shaderParams;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    std::vector<ShaderParamFloat*> paramsEnabled;
    std::vector<ShaderParamFloat*> paramDisabled;

    void StartTransition(const std::string& paramName);
    void AddRenderer(engine::MeshRenderer& renderer) { meshes.emplace_back(&renderer); }

protected:
    void OnStart() override;
    void OnUpdate() override;
};
