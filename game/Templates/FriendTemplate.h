#pragma once

#include "engine/scene/Template.h"
#include "game/Assets/GameAssets.h"
#include "game/Templates/PieceTemplates.h"

// A friendly piece waiting on the track: a root with FriendlyManager and its animation, and a
// "Body" child tagged "Player" with its body, a solid box, a trigger, its looks and level, and
// the sensor and duel that let it pick up friends and be beaten once it is a member.
class FriendTemplate {
public:
    // The assets must outlive every copy made from the template.
    static engine::Template Make(GameAssets& assets, int level);
};
