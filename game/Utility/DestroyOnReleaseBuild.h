#pragma once

#include "engine/scene/Behaviour.h"

// Put on objects that exist only for development (notes, test rigs): a release build
// destroys them as they are created.
class DestroyOnReleaseBuild : public engine::Behaviour {
protected:
    void OnCreate() override;
};
