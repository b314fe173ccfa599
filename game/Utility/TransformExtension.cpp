/*
 * Searches a node tree by name with a queue instead of recursion.
 */
#include "game/Utility/TransformExtension.h"

#include <deque>

#include "engine/scene/Scenode.h"

namespace Brevane {

engine::Transform* TransformExtension::FindDeep(engine::Transform& parent,
                                                const std::string& name) {
    std::deque<engine::Scenode*> queue{&parent.node()};
    while (!queue.empty()) {
        engine::Scenode* node = queue.front();
        queue.pop_front();
        if (node->name() == name) {
            return &node->transform();
        }
        // Children join at the back, so nodes already waiting, which are no deeper, are looked at
        // first.
        queue.insert(queue.end(), node->children().begin(), node->children().end());
    }
    return nullptr;
}

}  // namespace Brevane
