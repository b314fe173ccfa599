/*
 * Keeps each enabled blob in its world's active list, from which CollectActive fills the caller's
 * vector after clearing it.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/ActiveRegistry.h"

namespace engine {

void BlobShadow::CollectActive(const World& world, std::vector<BlobShadow*>& out) {
    ActiveRegistry<BlobShadow>::Collect(world, out);
}

void BlobShadow::OnEnable() {
    ActiveRegistry<BlobShadow>::Add(this);
}

void BlobShadow::OnDisable() {
    ActiveRegistry<BlobShadow>::Remove(this);
}

}  // namespace engine
