#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/TrackBuilder/Track.h"

// Outcome of reading a track: the track, or one line naming the file and the field at fault.
struct TrackReadResult {
    std::optional<Brevane::TrackBuilder::Track> track;
    std::string error;
    // Problems that were repaired rather than refused, in the same "file: field: ..." form.
    std::vector<std::string> warnings;

    explicit operator bool() const { return track.has_value(); }
};

// The track inside a level file, under the key "track":
//
//   "track": {
//     "points": [[x, y, z], ...],       anchors and control points alternating, 3k + 1 of them
//                                       (4 to 769), each coordinate from -10000 to 10000
//     "autoControlPoints": false,       optional, default false; when true the control
//                                       points are placed from the anchors on reading, as
//                                       switching the mode on in the editor places them
//     "length": 123.4,                  optional, the length last measured; 0 or absent: none
//     "segmentStatus": [true, ...]      optional (older files), one entry per segment,
//   }                                   true = shown and meshed
//
// Points are relative to the track's object. A status list whose length does not match the
// segments is rebuilt with every segment enabled and reported as a warning; every other
// problem refuses the track. Numbers are written so that they read back as the same floats.
class TrackSerializer {
public:
    // `file` only names the source in messages.
    static TrackReadResult ReadLevelTrack(const nlohmann::json& level, const std::string& file);
    static TrackReadResult LoadLevelFile(const std::string& path);

    static nlohmann::json ToJson(const Brevane::TrackBuilder::Track& track);
    // Puts the track into the level file under "track", keeping the file's other keys, or
    // creates the file. Returns an empty string, or the problem in one line.
    static std::string SaveToLevelFile(const Brevane::TrackBuilder::Track& track,
                                       const std::string& path);

    // The shortest double that converts back to exactly `value`: what a JSON writer should be
    // given for a float so the file stays readable and reads back bit for bit.
    static double JsonNumber(float value);
};
