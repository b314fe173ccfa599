#pragma once

namespace Brevane::TrackBuilder {

// What a follower does at the ends of its track.
enum class FollowBehaviour {
    Clamp = 0,  // stop at the start and at the end
    Warp = 1,   // wrap around to the start
};

}  // namespace Brevane::TrackBuilder
