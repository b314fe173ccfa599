/*
 * Keeps a painter in the registry of active ones from OnEnable to OnDisable, for CollectActive to
 * read.
 */
#include "engine/render/ScreenPainter.h"

#include "engine/render/ActiveRegistry.h"

namespace engine {

// Keeps the registry from holding a destroyed painter.
ScreenPainter::~ScreenPainter() {
    ActiveRegistry<ScreenPainter>::Remove(this);
}

void ScreenPainter::CollectActive(const World& world, std::vector<ScreenPainter*>& out) {
    ActiveRegistry<ScreenPainter>::Collect(world, out);
}

void ScreenPainter::OnEnable() {
    ActiveRegistry<ScreenPainter>::Add(this);
}

void ScreenPainter::OnDisable() {
    ActiveRegistry<ScreenPainter>::Remove(this);
}

}  // namespace engine
