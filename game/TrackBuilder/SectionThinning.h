#pragma once

#include <vector>

#include "game/TrackBuilder/PointInfo.h"

namespace Brevane::TrackBuilder {

// Chooses which of the track's samples get a cross-section of the road. The road between two
// kept sections is their chord, so a section is kept wherever leaving it out would let the
// chord stray more than MaximumDeviation from the samples it passes (what the eye sees of a
// bend, however gentle); besides that, where the track turns at least MinimumCurvature once
// MinimumSpacing past the last one kept, at both ends, and wherever a segment is shown or
// hidden.
struct SectionThinning {
    // A chord shorter than this is never split for its deviation: only a bend tighter than the
    // road is wide strays from so short a chord, and it bounds how many sections a road keeps.
    static constexpr float kShortestChord = 1.0f;

    float MinimumCurvature = 0.01f;
    float MinimumSpacing = 2.0f;
    float MaximumDeviation = 0.05f;

    std::vector<PointInfo> Keep(const std::vector<PointInfo>& all) const;
    // The least distance between two kept sections that neither end nor a change of status
    // forces; 0 when any distance can be.
    float ShortestGap() const;

private:
    struct CurvatureScan {
        const SectionThinning* thinning;
        const std::vector<PointInfo>& all;
        std::size_t last;
        std::size_t scanned;
        std::size_t limit;
        // How far towards `upTo` a chord from `last` may reach: no further than the first
        // sample the curvature rule keeps, nor the boundary.
        std::size_t Limit(std::size_t upTo);
    };

    std::size_t NextKept(const std::vector<PointInfo>& all, std::size_t last,
                         std::size_t boundary) const;
    bool ChordHolds(const std::vector<PointInfo>& all, std::size_t from, std::size_t to) const;
    bool TurnsAway(const PointInfo& last, const PointInfo& record) const;
};

}  // namespace Brevane::TrackBuilder
