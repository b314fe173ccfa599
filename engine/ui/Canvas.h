#pragma once

#include <vector>

#include "engine/core/ScreenRect.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// The root of a screen-space interface. Its descendants with a RectTransform are laid out in
// reference pixels of a 720x1280 portrait screen and scaled to the real one, then drawn over
// the scene, parents before children and siblings in order.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    enum class ScaleMode {
        MatchWidth,  // the reference width fills the screen's width
        Fit,         // the whole reference screen fits inside the real one
    };

    ~Canvas() override;

    ScaleMode scaleMode = ScaleMode::MatchWidth;

    // Screen pixels per reference pixel.
    float ScaleFor(int screenWidth, int screenHeight) const;
    static ScreenRect ScreenFor(int screenWidth, int screenHeight);

    // The active canvases of `world` that no other canvas holds, in the order they became active.
    static void CollectActiveRoots(const World& world, std::vector<Canvas*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
