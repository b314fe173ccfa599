#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// The pause menu's reload button.
class UIPauseMenuReload : public engine::Behaviour {
public:
    engine::EventChannel<>* reload = nullptr;

    void Reload() { reload->Raise(); }
};
