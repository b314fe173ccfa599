#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/shared/SharedAsset.h"

// The pictures of the tutorial hint, played in a loop, each for its own time, under one text.
class TutorialType : public engine::SharedAsset {
public:
    explicit TutorialType(std::string name = {}) : SharedAsset(std::move(name)) {}

    std::vector<engine::Sprite> sprites;
    // Thirtieths of a second per picture (15 is half a second), one entry per picture.
    std::vector<float> times;

private:
    int index = -1;

public:
    std::string text;

    // Moves to the next picture, wrapping after the last; `time` comes back in seconds.
    void GetSprite(engine::Sprite& sprite, float& time, std::string& frameText);
    // The next GetSprite returns the first picture.
    void Reset() { index = -1; }
};
