#include "game/TrackBuilder/TrackInfo.h"

#include "engine/scene/Transform.h"

namespace Brevane::TrackBuilder {

void TrackInfo::Initialize() {
    Track = std::make_shared<::Brevane::TrackBuilder::Track>(transform().position());
}

}  // namespace Brevane::TrackBuilder
