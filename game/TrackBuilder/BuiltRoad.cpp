#include "game/TrackBuilder/BuiltRoad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Brevane::TrackBuilder {

using engine::Vec3;

namespace {

// Along the road's longer side of its bounds, so that few chords share a stretch of it.
int SweepAxis(const std::vector<PointInfo>& sections) {
    Vec3 low = sections.front().Position;
    Vec3 high = low;
    for (const PointInfo& s : sections) {
        low = {std::min(low.x, s.Position.x), 0.0f, std::min(low.z, s.Position.z)};
        high = {std::max(high.x, s.Position.x), 0.0f, std::max(high.z, s.Position.z)};
    }
    return high.x - low.x > high.z - low.z ? 0 : 2;
}

float Along(const Vec3& v, int axis) {
    return axis == 0 ? v.x : v.z;
}

}  // namespace

BuiltRoad BuiltRoad::Of(const Track& track, const TrackBuilderSettings& settings) {
    Track sampled = track;
    BuiltRoad road;
    road._sections = settings.Thinning().Keep(sampled.EvaluateAll(settings.EvaluationResoluton));
    road._halfWidth = settings.DeckHalfWidth();
    // Long chords are cut into pieces no longer than the deck's half-width, so that what
    // is near along the road can be told from what is only near in space.
    float start = 0.0f;
    for (std::size_t i = 0; i + 1 < road._sections.size(); ++i) {
        const Chord chord{road._sections[i].Position, road._sections[i + 1].Position};
        if (road._sections[i].Enabled) {
            const float pieces = road._halfWidth > 0.0f
                                     ? std::max(1.0f, std::ceil(chord.Length() / road._halfWidth))
                                     : 1.0f;
            const float piece = chord.Length() / pieces;
            for (float k = 0.0f; k < pieces; k += 1.0f) {
                road._spans.push_back({start + k * piece,
                                       {Vec3::Lerp(chord.from, chord.to, k / pieces),
                                        Vec3::Lerp(chord.from, chord.to, (k + 1.0f) / pieces)}});
            }
        }
        start += chord.Length();
    }
    return road;
}

float BuiltRoad::DistanceFromCentre(const Vec3& point, float time) const {
    const auto after = std::upper_bound(_sections.begin(), _sections.end(), time,
                                        [](float t, const PointInfo& s) { return t < s.Time; });
    const auto at =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - _sections.begin() - 1, 0));
    // The last section closes the chord before it.
    const std::size_t chord = std::min(at, _sections.size() - 2);
    float nearest = std::numeric_limits<float>::infinity();
    if (_sections.size() < 2 || !_sections[chord].Enabled) {
        return nearest;
    }
    // A point beside a joint may be nearer the deck on its other side.
    for (std::size_t k = chord == 0 ? 0 : chord - 1; k <= chord + 1 && k + 1 < _sections.size();
         ++k) {
        if (_sections[k].Enabled) {
            nearest = std::min(
                nearest, Chord{_sections[k].Position, _sections[k + 1].Position}.DistanceTo(point));
        }
    }
    return nearest;
}

// Stretches closer along the road than half a turn around the deck's edge are neighbours
// on any bend the road can take, so only stretches further apart count.
std::optional<BuiltRoad::Overlap> BuiltRoad::FindOverlap() const {
    if (_spans.size() < 2) {
        return std::nullopt;
    }
    const float width = 2.0f * _halfWidth;
    const float neighbourhood = std::numbers::pi_v<float> * _halfWidth;
    const int axis = SweepAxis(_sections);
    auto low = [axis](const Span& s) {
        return std::min(Along(s.chord.from, axis), Along(s.chord.to, axis));
    };
    auto high = [axis](const Span& s) {
        return std::max(Along(s.chord.from, axis), Along(s.chord.to, axis));
    };
    std::vector<const Span*> order;
    order.reserve(_spans.size());
    for (const Span& span : _spans) {
        order.push_back(&span);
    }
    std::sort(order.begin(), order.end(),
              [&low](const Span* a, const Span* b) { return low(*a) < low(*b); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Span& a = *order[i];
        for (std::size_t j = i + 1; j < order.size() && low(*order[j]) <= high(a) + width; ++j) {
            const Span& b = *order[j];
            const Span& earlier = a.start < b.start ? a : b;
            const Span& later = a.start < b.start ? b : a;
            if (later.start - (earlier.start + earlier.chord.Length()) <= neighbourhood) {
                continue;
            }
            if (a.chord.DistanceTo(b.chord) < width) {
                return Overlap{earlier.start, later.start};
            }
        }
    }
    return std::nullopt;
}

}  // namespace Brevane::TrackBuilder
