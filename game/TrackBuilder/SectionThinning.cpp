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

// Galloping out from `last` and then halving the gap finds a far chord end in a logarithmic
// number of chord tests, so a long straight costs a few passes over its samples rather than
// one per sample. A chord that holds may lie beyond one that does not (an S-bend), so this is
// a far end, not always the farthest. The curvature rule is read only as far as the gallop
// has reached, and the first sample it keeps ends the search there.
std::size_t SectionThinning::NextKept(const std::vector<PointInfo>& all, std::size_t last,
                                      std::size_t boundary) const {
    CurvatureScan turns{this, all, last, last, boundary};
    std::size_t holds = last + 1;
    if (turns.Limit(holds) == turns.limit) {
        return holds;
    }
    std::size_t fails = 0;
    for (std::size_t reach = 2;; reach *= 2) {
        const std::size_t probe = turns.Limit(last + reach);
        if (!ChordHolds(all, last, probe)) {
            fails = probe;
            break;
        }
        holds = probe;
        if (probe == turns.limit) {
            return probe;
        }
    }
    while (fails - holds > 1) {
        const std::size_t middle = holds + (fails - holds) / 2;
        (ChordHolds(all, last, middle) ? holds : fails) = middle;
    }
    while (holds < turns.Limit(holds + 1) &&
           Vec3::Distance(all[last].Position, all[holds].Position) < kShortestChord) {
        ++holds;
    }
    return holds;
}

// Reads the curvature rule forward from the last kept sample, each sample once.
std::size_t SectionThinning::CurvatureScan::Limit(std::size_t upTo) {
    while (scanned < std::min(upTo, limit)) {
        ++scanned;
        if (thinning->TurnsAway(all[last], all[scanned])) {
            limit = scanned;
        }
    }
    return std::min(upTo, limit);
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
