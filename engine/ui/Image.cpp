/*
 * Gives an image's rectangle the pixel size of its sprite, and changes nothing when the
 * RectTransform or the sprite is lacking.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Scenode.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rect = node().GetComponent<RectTransform>();
    if (!rect || sprite.empty()) {
        return;
    }
    // This is the full size only while the anchors coincide; otherwise their span is added to it.
    rect->sizeDelta = {static_cast<float>(sprite.width()), static_cast<float>(sprite.height())};
}

}  // namespace engine
