/*
 * Maps a segment's two flags to one of four fixed colours, testing active before selected.
 */
#include "game/TrackBuilder/TBColors.h"

namespace Brevane::TrackBuilder {

engine::Color TBColors::GetSegmentColor(bool active, bool selected) {
    if (active) {
        return selected ? ActiveSegmentSelected : ActiveSegment;
    }
    return selected ? InactiveSegmentSelected : InactiveSegment;
}

}  // namespace Brevane::TrackBuilder
