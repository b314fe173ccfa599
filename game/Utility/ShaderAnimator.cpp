/*
 * Advances started float parameters and writes their values to the renderers' materials. OnStart
 * makes the parameters startable and gathers renderers, StartTransition queues one by name and
 * enables updates, and OnUpdate steps the queue until it is empty.
 */
#include "game/Utility/ShaderAnimator.h"

#include <algorithm>

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

void ShaderAnimator::OnStart() {
    paramDisabled.clear();
    for (ShaderParamFloat& param : shaderParams) {
        // Stores addresses of the vector's elements, so `shaderParams` must not grow or shrink
        // afterwards, or these pointers may dangle.
        paramDisabled.push_back(&param);
    }
    // Renderers supplied beforehand replace the search below altogether.
    if (!meshes.empty()) {
        return;
    }
    // Its own renderers come first and then again with the whole hierarchy's.
    if (auto* own = node().GetComponent<engine::MeshRenderer>()) {
        meshes.emplace_back(own);
    }
    std::vector<engine::MeshRenderer*> below;
    node().GetComponentsInChildren(below);
    for (engine::MeshRenderer* renderer : below) {
        meshes.emplace_back(renderer);
    }
}

void ShaderAnimator::StartTransition(const std::string& paramName) {
    auto match = std::find_if(paramDisabled.begin(), paramDisabled.end(),
                              [&](const ShaderParamFloat* p) { return p->param == paramName; });
    // An unknown name is ignored and does not enable the behaviour.
    if (match == paramDisabled.end()) {
        return;
    }
    paramsEnabled.push_back(*match);
    setEnabled(true);
}

void ShaderAnimator::OnUpdate() {
    if (paramsEnabled.empty()) {
        setEnabled(false);
        return;
    }
    const float step = world().time().deltaTime();
    // Runs from the back so that the erase below, which removes an entry at or before `i`, leaves
    // the next lower index valid.
    for (std::size_t i = paramsEnabled.size(); i-- > 0;) {
        ShaderParamFloat* p = paramsEnabled[i];
        p->Update(step);
        for (std::size_t m = meshes.size(); m-- > 0;) {
            if (engine::MeshRenderer* renderer = meshes[m].Get()) {
                if (engine::Material* material = renderer->material()) {
                    material->SetFloat(p->param, p->CurrentValue());
                }
            }
        }
        // Checked after the materials are written, so the final value reaches them before the
        // parameter leaves the queue.
        if (p->IsCompleted()) {
            paramsEnabled.erase(std::find(paramsEnabled.begin(), paramsEnabled.end(), p));
            paramDisabled.push_back(p);
        }
    }
}
