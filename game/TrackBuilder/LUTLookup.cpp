/*
 * Converts between distance and time by finding a pair of neighbouring rows and interpolating
 * inside it. Each public function picks a column reader and a finder, then passes the resulting
 * index to Resolve, which interpolates or falls back to an end row. Both finders test pairs with
 * Brackets and report failure as kNoPair, so they differ only in how they reach a pair.
 */
#include "game/TrackBuilder/LUTLookup.h"

#include <algorithm>
#include <cstddef>

namespace Brevane::TrackBuilder {

namespace {

// The largest size_t, which cannot be a real k because row k + 1 must exist too.
constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);

// Reads one row the way a conversion sees it: `Key` is the column searched, the other column
// is the answer.
struct ByDistance {
    static float Key(const LUTElement& e) { return e.Distance; }
    static float Value(const LUTElement& e) { return e.Time; }
};
struct ByTime {
    static float Key(const LUTElement& e) { return e.Time; }
    static float Value(const LUTElement& e) { return e.Distance; }
};

template <typename Column>
bool Brackets(const std::vector<LUTElement>& lut, std::size_t k, float x) {
    // NaN fails both comparisons, so it brackets nowhere and ends up in OutsideTable.
    return Column::Key(lut[k]) <= x && x <= Column::Key(lut[k + 1]);
}

template <typename Column>
std::size_t FindPairByScan(const std::vector<LUTElement>& lut, float x) {
    for (std::size_t k = 0; k + 1 < lut.size(); ++k) {
        if (Brackets<Column>(lut, k, x)) {
            return k;
        }
    }
    return kNoPair;
}

// The first row whose key is >= x ends the earliest bracketing pair: every pair before it
// lies wholly below x. Only when that row is the first one does the pair start there.
template <typename Column>
std::size_t FindPairBySearch(const std::vector<LUTElement>& lut, float x) {
    if (lut.size() < 2) {
        return kNoPair;
    }
    const auto upper =
        std::lower_bound(lut.begin(), lut.end(), x,
                         [](const LUTElement& e, float value) { return Column::Key(e) < value; });
    if (upper == lut.end()) {
        return kNoPair;
    }
    const auto index = static_cast<std::size_t>(upper - lut.begin());
    // With keys 0, 2, 2, 5 and x = 2, index is 1 and k is 0, the pair the scan also meets first.
    const std::size_t k = index == 0 ? 0 : index - 1;
    // An x below the first key, or NaN, arrives here with k = 0; this check turns it away.
    return Brackets<Column>(lut, k, x) ? k : kNoPair;
}

template <typename Column>
float Interpolate(const std::vector<LUTElement>& lut, std::size_t k, float x) {
    const LUTElement& lo = lut[k];
    const LUTElement& hi = lut[k + 1];
    const float width = Column::Key(hi) - Column::Key(lo);
    if (width == 0.0f) {
        return Column::Value(lo);
    }
    // Rows at distance 4, time 1 and distance 6, time 1.5 turn distance 5 into 1 + 0.5 * 0.5 =
    // 1.25.
    return Column::Value(lo) +
           (x - Column::Key(lo)) / width * (Column::Value(hi) - Column::Value(lo));
}

template <typename Column>
float OutsideTable(const std::vector<LUTElement>& lut, float x) {
    if (lut.empty()) {
        return 0.0f;
    }
    // NaN fails this comparison too, which is what sends it to the first row.
    return x > Column::Key(lut.back()) ? Column::Value(lut.back()) : Column::Value(lut.front());
}

template <typename Column>
float Resolve(const std::vector<LUTElement>& lut, std::size_t k, float x) {
    return k == kNoPair ? OutsideTable<Column>(lut, x) : Interpolate<Column>(lut, k, x);
}

}  // namespace

float LUTLookup::TimeFromDistance(const std::vector<LUTElement>& lut, float dx) {
    return Resolve<ByDistance>(lut, FindPairBySearch<ByDistance>(lut, dx), dx);
}

float LUTLookup::DistanceFromTime(const std::vector<LUTElement>& lut, float tx) {
    return Resolve<ByTime>(lut, FindPairBySearch<ByTime>(lut, tx), tx);
}

float LUTLookup::TimeFromDistanceByScan(const std::vector<LUTElement>& lut, float dx) {
    return Resolve<ByDistance>(lut, FindPairByScan<ByDistance>(lut, dx), dx);
}

float LUTLookup::DistanceFromTimeByScan(const std::vector<LUTElement>& lut, float tx) {
    return Resolve<ByTime>(lut, FindPairByScan<ByTime>(lut, tx), tx);
}

}  // namespace Brevane::TrackBuilder
