#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/TrackBuilder/Chord.h"
#include "game/TrackBuilder/PointInfo.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackBuilderSettings.h"

namespace Brevane::TrackBuilder {

// The road a level's builder makes of its track, as far as where things stand on it is
// concerned: the centre of every cross-section it keeps, the deck's half-width, and the chords
// of deck between shown sections. Made without a scene, so the level checks and the track dump
// see the same road the builder sweeps.
class BuiltRoad {
public:
    // Two stretches of road that come closer than the deck is wide, though they are far apart
    // along it; they begin at distances `first` < `second` along the road.
    struct Overlap {
        float first = 0.0f;
        float second = 0.0f;
    };

    static BuiltRoad Of(const Track& track, const TrackBuilderSettings& settings);

    const std::vector<PointInfo>& Sections() const { return _sections; }
    float DeckHalfWidth() const { return _halfWidth; }

    // How far `point` lies from the centre of the deck where the track is at time `time`: the
    // nearest of the shown chords around that time. Infinity where no deck is shown there.
    float DistanceFromCentre(const engine::Vec3& point, float time) const;
    bool OnDeck(const engine::Vec3& point, float time) const {
        return DistanceFromCentre(point, time) <= _halfWidth;
    }
    // The first overlap found, if any.
    std::optional<Overlap> FindOverlap() const;

private:
    // A shown piece of deck.
    struct Span {
        float start;  // distance along the road where it begins
        Chord chord;
    };

    std::vector<PointInfo> _sections;
    std::vector<Span> _spans;
    float _halfWidth = 0.0f;
};

}  // namespace Brevane::TrackBuilder
