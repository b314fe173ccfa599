#include "game/TrackBuilder/SectionThinning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/TrackBuilder/Chord.h"

namespace Brevane::TrackBuilder {

using engine::Vec3;

namespace {

// The first record after `last` whose segment is shown where `last`'s is hidden or the other
// way round, or the last record: a section must stand there.
std::size_t NextBoundary(const std::vector<PointInfo>& all, std::size_t last) {
    for (std::size_t i = last + 1; i < all.size(); ++i) {
        if (all[i].Enabled != all[last].Enabled) {
            return i;
        }
    }
    return all.size() - 1;
}

}  // namespace

// Every record between two boundaries shares the status of the first, so a boundary found
// once serves until the kept sections reach it.
std::vector<PointInfo> SectionThinning::Keep(const std::vector<PointInfo>& all) const {
    std::vector<PointInfo> kept;
    if (all.empty()) {
        return kept;
    }
    kept.push_back(all.front());
    std::size_t last = 0;
    std::size_t boundary = 0;
    while (last + 1 < all.size()) {
        if (boundary <= last) {
            boundary = NextBoundary(all, last);
        }
        last = NextKept(all, last, boundary);
        kept.push_back(all[last]);
    }
    return kept;
}

float SectionThinning::ShortestGap() const {
    return std::max(0.0f, std::min(MinimumSpacing, kShortestChord));
}

std::size_t SectionThinning::NextKept(const std::vector<PointInfo>& all, std::size_t last,
                                      std::size_t boundary) const {
    const std::size_t chordEnd = FarthestTrueChord(all, last, boundary);
    for (std::size_t i = last + 1; i < chordEnd; ++i) {
        if (TurnsAway(all[last], all[i])) {
            // Part of a chord that holds need not hold itself: on an S-bend it may span one
            // lobe alone.
            return FarthestTrueChord(all, last, i);
        }
    }
    return chordEnd;
}

// Galloping out from `last` and then halving the gap finds a far chord end in a logarithmic
// number of chord tests, so a long straight costs a few passes over its samples rather than
// one per sample. A chord that holds may lie beyond one that does not (an S-bend), so this is
// a far end, not always the farthest; each one it returns holds or is shorter than
// kShortestChord.
std::size_t SectionThinning::FarthestTrueChord(const std::vector<PointInfo>& all, std::size_t last,
                                               std::size_t boundary) const {
    std::size_t holds = last + 1;
    if (holds >= boundary) {
        return boundary;
    }
    std::size_t fails = boundary;
    for (std::size_t reach = 2;; reach *= 2) {
        const std::size_t probe = std::min(last + reach, boundary);
        if (!ChordHolds(all, last, probe)) {
            fails = probe;
            break;
        }
        holds = probe;
        if (probe == boundary) {
            return boundary;
        }
    }
    while (fails - holds > 1) {
        const std::size_t middle = holds + (fails - holds) / 2;
        (ChordHolds(all, last, middle) ? holds : fails) = middle;
    }
    while (holds < boundary &&
           Vec3::Distance(all[last].Position, all[holds].Position) < kShortestChord) {
        ++holds;
    }
    return holds;
}

bool SectionThinning::ChordHolds(const std::vector<PointInfo>& all, std::size_t from,
                                 std::size_t to) const {
    if (!(MaximumDeviation < std::numeric_limits<float>::infinity())) {
        return true;
    }
    const Chord chord{all[from].Position, all[to].Position};
    for (std::size_t k = from + 1; k < to; ++k) {
        if (chord.DistanceTo(all[k].Position) > MaximumDeviation) {
            return false;
        }
    }
    return true;
}

// NaN curvature fails the comparison, so a vertical tangent never keeps a sample.
bool SectionThinning::TurnsAway(const PointInfo& last, const PointInfo& record) const {
    return std::abs(record.Curvature) >= MinimumCurvature &&
           Vec3::Distance(last.Position, record.Position) >= MinimumSpacing;
}

}  // namespace Brevane::TrackBuilder
