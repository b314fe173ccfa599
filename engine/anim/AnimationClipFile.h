#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Reads clips from JSON. A file holds {"clips": [clip, ...]}; a clip is
//   {"name": "Walk", "duration": 0.6, "wrap": "loop" or "hold" (default "loop"),
//    "tracks": [{"node": "" (the animated node) or "Child/Grandchild",
//                "position": {"y": [key, ...]}, "rotation": {...}, "scale": {...}}]}
// with rotations as Euler angles in degrees. A key is [time, value] or
// [time, value, inTangent, outTangent] (slopes per second); a key without tangents gets a
// smooth one through its neighbours, and flat at the first and last key. Times lie within the
// clip and rise from key to key. Every problem is reported with the file and the field.
class AnimationClipFile {
public:
    using Clips = std::vector<std::shared_ptr<const AnimationClip>>;

    static bool Load(const std::filesystem::path& file, Clips& out, std::string& error);
    // `fileName` names the source in errors.
    static bool Parse(std::string_view text, const std::string& fileName, Clips& out,
                      std::string& error);
};

}  // namespace engine
