#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;

// Text drawn at a point of the world (a piece's level over its head): centred on where its node
// plus `offset` appears on screen, hidden where nearer meshes cover that point, and as large as
// letters of `size` world units would look there, so far labels shrink with their pieces (up to
// a cap near the camera, where they also fade out). Of two labels that would overlap on screen
// only the one of higher `priority` is drawn, of equal priority the nearer. A label of a
// priority above 0 is also drawn over every mesh: the one number that must always read.
// With `source` set, it shows that UI text's words and colour instead of its own, so whoever
// writes the Text needs to know nothing of labels.
class WorldLabel : public Component {
public:
    std::string text;
    Color color = Color::White();
    Vec3 offset;
    // Height of a capital letter, in world units.
    float size = 0.5f;
    Ref<Text> source;
    // A box drawn behind the text when its alpha is above 0: a mark that reads without colour.
    Color badge = Color(0.0f, 0.0f, 0.0f, 0.0f);
    int priority = 0;

    Vec3 anchor() const;
    const std::string& shownText() const;
    Color shownColor() const;

    static void CollectActive(const World& world, std::vector<WorldLabel*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
