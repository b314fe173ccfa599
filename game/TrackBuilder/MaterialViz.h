#pragma once

namespace Brevane::TrackBuilder {

// Which material the track's submeshes get: each profile's own, or one of the debug views
// that show how texture coordinates and normals run along the swept surface.
enum class MaterialViz { None = 0, UV = 1, Normal = 2, Checker = 3 };

}  // namespace Brevane::TrackBuilder
