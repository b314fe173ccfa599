#pragma once

#include <cstddef>
#include <string>

// Every bound of the level format in one place. Each is far above what a level of this game
// needs (the shipped levels are a few kilobytes with a handful of segments and a few dozen
// pieces) and far below what would exhaust memory or time, lose float precision or overflow a
// sum. A reader refuses a value outside its bound with one line naming the file, the field and
// the bound; a key added to the format takes its bound from here. The README and
// docs/levels.md list them all.
struct LevelLimits {
    // A level file or the level list, read whole before parsing.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // Arrays and objects inside one another; a level needs 5.
    static constexpr int kMaxJsonDepth = 32;
    // Entries of "levels" in the level list (and so of "skippable").
    static constexpr int kMaxLevels = 500;
    // Bytes of a level's "name".
    static constexpr std::size_t kMaxNameBytes = 200;
    // Every coordinate: track points, profile outline points, sideways offsets of pieces,
    // texture coordinates and distances in the settings. Float steps stay below a millimetre
    // and the physics keep their precision inside this box.
    static constexpr float kMaxCoordinate = 10000.0f;
    // Segments of a track (3 points each, plus the first anchor).
    static constexpr int kMaxTrackSegments = 256;
    static constexpr int kMaxTrackPoints = 3 * kMaxTrackSegments + 1;
    // "trackBuilder.evaluationResolution", samples per segment.
    static constexpr int kMaxEvaluationResolution = 4096;
    // Segments times evaluation resolution: the samples the surface is swept along.
    static constexpr long kMaxTrackSamples = 1L << 18;
    // "trackBuilder.profiles" and the points (and texture coordinates) of one outline.
    static constexpr int kMaxProfiles = 16;
    static constexpr int kMaxProfilePoints = 256;
    // The surface's vertices (the samples the builder keeps times the points of every
    // outline), for one level and for the whole set: every level's surface is built when the
    // set is loaded. A level at the bound takes some 4 s and 240 MB to build on a desktop; the
    // shipped levels need about 2,000 each.
    static constexpr long kMaxSurfaceVertices = 1L << 20;
    static constexpr long kMaxSetSurfaceVertices = 1L << 21;
    // "trackBuilder.uvInterval": the track length per texture repeat.
    static constexpr float kMinUvInterval = 0.001f;
    // Pieces of one level. A crowd costs frame time as it grows (100 members: some 4 ms a
    // frame on a desktop, 300: some 20 ms), so friends are held lower than enemies.
    static constexpr int kMaxEnemies = 1000;
    static constexpr int kMaxFriends = 100;
    // Enemies and friends of every level together.
    static constexpr long kMaxSetPieces = 50000;
    // The level of an enemy, a friend or the boss. A crowd of kMaxFriends at this level is
    // still far from the int range, and strength sums saturate besides.
    static constexpr int kMaxPieceLevel = 9999;

    // "from -10000 to 10000": the wording every range message uses.
    static std::string Range(double low, double high);
    static bool WithinCoordinate(float value) {
        return value >= -kMaxCoordinate && value <= kMaxCoordinate;
    }
};
