/*
 * Steps through the pictures and hands out each with its time.
 */
#include "game/UI/TutorialType.h"

namespace {

constexpr float kTimeUnitsPerSecond = 30.0f;

}  // namespace

void TutorialType::GetSprite(engine::Sprite& sprite, float& time, std::string& frameText) {
    ++index;
    // With three pictures the index runs 0, 1, 2, and then 3 wraps to 0.
    if (index > static_cast<int>(sprites.size()) - 1) {
        index = 0;
    }
    auto at = static_cast<std::size_t>(index);
    sprite = sprites[at];
    time = times[at] / kTimeUnitsPerSecond;
    frameText = text;
}
