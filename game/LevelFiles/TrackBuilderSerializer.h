#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/TrackBuilder/TrackBuilderSettings.h"

// Outcome of reading a level's surface settings: the settings, or one line naming the file and
// the field at fault.
struct TrackBuilderReadResult {
    std::optional<Brevane::TrackBuilder::TrackBuilderSettings> settings;
    std::string error;

    explicit operator bool() const { return settings.has_value(); }
};

// The track's surface inside a level file, under the key "trackBuilder"; the key and every
// field in it are optional, and an absent one keeps the builder's default:
//
//   "trackBuilder": {
//     "minimumCurvature": 0.01,       0 to 1e6; samples are kept on curves turning at least this
//     "minimumSpacing": 2,            0 to 10000; ... and at least this far apart
//     "evaluationResolution": 256,    whole number 1 to 4096, samples per segment
//     "uvInterval": 10,               0.001 to 10000, track length per texture repeat
//     "visualization": "None",        "None", "UV", "Normal" or "Checker"
//     "profiles": [                   at most 16 outlines swept along the track, one submesh each;
//       "road",                       the built-in road as a profile of its own, so that a
//                                     visualization applies to it;
//       null,                         skipped; no outline at all: the built-in road
//       {
//         "points": [[x, y], ...],    2 to 256, x across the track, y up, each -10000 to 10000
//         "uv": [u, ...],             one per point (extra ones are ignored), at most 256
//         "color": [r, g, b, a],      optional, 0..1 each, alpha optional; default white
//         "shader": "Standard"        optional, a built-in shader name
//       }
//     ],
//     "startPrefab": "gate",          objects placed around the surface, each by the name of
//     "endingPrefab": "arch",         a template the caller knows: at the start and the end
//     "hiddenSegmentStartPrefab": .., of the surface, and at both ends of every hidden
//     "hiddenSegmentEndPrefab": ..,   segment
//     "distributors": [               copies all along the track, facing along it
//       {"prefab": "posts", "spacing": 12}      spacing 1 to 10000, default 1
//     ],
//     "attachments": [                one object at the start anchor of a segment
//       {"objectPrefab": "flags", "index": 2}   index 1 to 256, default 1
//     ]
//   }
//
// Unknown fields are refused, so that a misspelt setting does not pass unnoticed. The bounds
// are LevelLimits'.
class TrackBuilderSerializer {
public:
    // `file` only names the source in messages; `prefabNames` are the object names a level
    // may use.
    static TrackBuilderReadResult ReadLevelSettings(
        const nlohmann::json& level, const std::string& file,
        std::span<const std::string_view> prefabNames = {});
};
