#include "game/Presentation/CrowdCountLabel.h"

#include <string>

#include "game/Gameplay/PlayerManager.h"

void CrowdCountLabel::OnReachedEnd() {
    _finished = true;
    label->setEnabled(false);
}

void CrowdCountLabel::OnLevelLoaded() {
    _finished = false;
    _members = -1;
}

// The words change only with the crowd; the place follows it every frame.
void CrowdCountLabel::OnAfterUpdate() {
    if (_finished) {
        return;
    }
    const int members = followers->childCount();
    if (members != _members) {
        _members = members;
        Recount();
    }
    if (members == 0) {
        return;
    }
    // Seen from the chase camera, a number at the crowd's heads would stand on the player's own
    // piece ahead of it: it stands low in the middle of the crowd, across the members' bodies.
    engine::Vec3 sum = engine::Vec3::Zero();
    for (int i = 0; i < members; ++i) {
        sum += followers->GetChild(i)->transform().localPosition();
    }
    const engine::Vec3 middle = sum * (1.0f / static_cast<float>(members));
    transform().setPosition(followers->transform().TransformPoint({middle.x, 0.0f, middle.z}));
}

void CrowdCountLabel::Recount() {
    _shownCount = _members > 0 ? manager->Strength() - manager->myLevel.Value() : 0;
    label->setEnabled(_members > 0);
    text->SetText("+" + std::to_string(_shownCount));
}
