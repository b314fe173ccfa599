#pragma once

namespace Brevane::TrackBuilder {

// Which end piece the next build makes afresh from its template instead of moving the one in
// place, for when the template itself has changed.
enum class ForceHandling { None = 0, Start = 1, Ending = 2 };

}  // namespace Brevane::TrackBuilder
