#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class DefaultFont;
class ScreenDrawList;
class World;

// A component that paints in screen pixels over the whole scene, as an interface's canvas does.
// The renderer asks every active one, in the order they became active, to add its shapes to the
// list it draws last, and draws what it is given without knowing what made it.
class ScreenPainter : public Component {
public:
    ~ScreenPainter() override;

    // Adds what it shows on a screen of this size; returns how many elements it added.
    virtual int Paint(int screenWidth, int screenHeight, DefaultFont& font,
                      ScreenDrawList& list) const = 0;

    static void CollectActive(const World& world, std::vector<ScreenPainter*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
