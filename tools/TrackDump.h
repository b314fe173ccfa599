#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "game/LevelFiles/LevelLimits.h"

// For people who build levels: prints the track of a level file as one JSON object, with the
// keys
//   "track"     the track as read: "points" ([x, y, z] each) and "segmentStatus" (booleans)
//   "segments"  the segment count
//   "length"    the length after measuring at `resolution` samples per segment
//   "lut"       the arc-length table as [time, distance] pairs
//   "records"   the samples the mesh is built from, each with "time", "position", "velocity",
//               "acceleration" ([x, y, z]), "curvature" (null where it has none), "enabled"
//   "points"    the points placed every `spacing` units along the track, [x, y, z] each
//   "surface"   the centre of every cross-section the level's builder keeps, [x, y, z] each
//               (sampled at the file's own evaluation resolution, as the builder samples)
//   "deckHalfWidth"  half the width of the deck the pieces stand on
// The file's "trackBuilder" settings are read too; `prefabNames` are the object names they
// may use. Every number reads back as the same 32-bit float. Returns the process exit code: 0, or 2
// after one line on `err` when the file or an argument is bad. Repairs made while reading go
// to `err` as warnings and do not change the exit code.
//
// The output stays within bounds: `resolution` is a whole number from 1 to kMaxDumpResolution
// (so at most LevelLimits::kMaxTrackSamples records); `spacing` is from kMinDumpSpacing to
// kMaxDumpSpacing and places at most kMaxDumpPoints points (counted on the control polygon,
// which is never shorter than the curve).
inline constexpr int kMaxDumpResolution = 1024;
static_assert(static_cast<long>(kMaxDumpResolution) * LevelLimits::kMaxTrackSegments <=
              LevelLimits::kMaxTrackSamples);
inline constexpr float kMinDumpSpacing = 0.01f;
inline constexpr float kMaxDumpSpacing = 10000.0f;
inline constexpr long kMaxDumpPoints = 1000000;

int RunTrackDump(const std::string& levelFile, int resolution, float spacing, std::ostream& out,
                 std::ostream& err, std::span<const std::string_view> prefabNames);
