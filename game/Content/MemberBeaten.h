#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// The channel a friendly piece's duel raises when an enemy beats it. Each friend owns one, so
// only that friend falls; it lives and dies with the piece.
class MemberBeaten : public engine::Behaviour {
public:
    engine::EventChannel<> channel{"memberBeaten"};
};
