#pragma once

namespace engine {

// Where a touching pair of colliders is in its contact: the step it first touches, every later
// step it still touches, and the first step it no longer does.
enum class ContactPhase { Begin, Stay, End };

}  // namespace engine
