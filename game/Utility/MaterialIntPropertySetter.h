#pragma once

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Sets one integer property of one renderer's own material.
class MaterialIntPropertySetter : public engine::Behaviour {
public:
    std::string propertyName;

    void SetInt(int value);
    void setRenderer(engine::MeshRenderer* value) { renderer = value; }

private:
    engine::Ref<engine::MeshRenderer> renderer;
};
