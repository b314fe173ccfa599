#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"

// A channel that one friendly piece owns, so that what it raises reaches that piece alone; it
// lives and dies with the piece.
template <class T = void>
class MemberChannel : public engine::Behaviour {
public:
    engine::EventChannel<T> channel{"member"};
};

// Raised by the piece's duel when an enemy beats it.
using MemberBeaten = MemberChannel<>;
// Raised with true when the piece joins the crowd and walks with it.
using MemberWalking = MemberChannel<bool>;
