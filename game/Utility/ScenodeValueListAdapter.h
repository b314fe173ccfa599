/*
 * Forwards additions and removals of nodes to a list supplied through setList, and ignores them
 * while there is none.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/SharedList.h"

// Lets configuration add nodes to and remove them from a shared list.
class ScenodeValueListAdapter : public engine::Behaviour {
public:
    using List = engine::SharedList<engine::Ref<engine::Scenode>>;

    void Add(engine::Scenode* value) {
        if (scenodeList) {
            scenodeList->Add(value);
        }
    }
    void Remove(engine::Scenode* value) {
        if (scenodeList) {
            scenodeList->Remove(value);
        }
    }
    void setList(List* list) { scenodeList = list; }

private:
    // Borrowed, not freed here, so the list must outlive its use by this adapter.
    List* scenodeList = nullptr;
};
