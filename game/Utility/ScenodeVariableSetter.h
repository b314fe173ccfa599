#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/SharedVar.h"

// Writes its own node into a shared variable every time it is enabled.
class ScenodeVariableSetter : public engine::Behaviour {
public:
    using Variable = engine::SharedVar<engine::Ref<engine::Scenode>>;

    void setVariable(Variable* variable) { scenodeVariable = variable; }

protected:
    void OnEnable() override {
        if (scenodeVariable) {
            scenodeVariable->SetValue(&node());
        }
    }

private:
    Variable* scenodeVariable = nullptr;
};
