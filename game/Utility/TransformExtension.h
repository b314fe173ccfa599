#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace Brevane {

class TransformExtension {
public:
    // The first transform named `name` in a breadth-first walk from `parent` itself, children
    // in order, so a direct child is found before any grandchild; null when there is none.
    static engine::Transform* FindDeep(engine::Transform& parent, const std::string& name);
};

}  // namespace Brevane
