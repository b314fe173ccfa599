/*
 * Measures a level's pieces and its boss approach against the road built from its track, and
 * collects one line per problem. A Checker made for the call evaluates a copy of the track and
 * builds the road; its checks then add to one shared list. A distance and a sideways offset become
 * a position, and the road tells how far that lies from its centre.
 */
#include "game/LevelFiles/LevelRoadCheck.h"

#include <cmath>
#include <cstdio>

#include "game/LevelFiles/FieldReader.h"
#include "game/TrackBuilder/BuiltRoad.h"
#include "game/TrackBuilder/TrackPlacement.h"

namespace {

using Brevane::TrackBuilder::BuiltRoad;
using Brevane::TrackBuilder::Track;

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

class Checker {
public:
    Checker(const LevelData& level, std::vector<std::string>& problems)
        : _fields(level.file, problems),
          _measured(*level.track),
          _road(BuiltRoad::Of(*level.track, level.surface)) {
        // The level is const, so the evaluation runs on the Checker's own copy of the track.
        _measured.EvaluateParameters(LevelData::kPlacementResolution, true);
    }

    void Pieces(const std::vector<LevelData::Placement>& pieces, const char* key) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const float off = FromCentre(pieces[i].distance, pieces[i].x);
            const std::string field = FieldReader::Index(key, i);
            const std::string at = "at distance " + Number(pieces[i].distance);
            // Infinity marks a hidden stretch and gets its own wording. The negated comparison
            // after it also catches NaN; with a half-width of 2, an offset of 2 passes and 2.5 is
            // reported.
            if (std::isinf(off)) {
                Add(field, "stands where the road is hidden, " + at);
            } else if (!(off <= _road.DeckHalfWidth())) {
                Add(field, "stands " + Number(off) + " from the road's centre " + at +
                               ", off the deck (half-width " + Number(_road.DeckHalfWidth()) + ")");
            }
        }
    }

    // The crowd runs the track to its end and on to the boss past it.
    void BossApproach() {
        const float end = _measured.MeasuredLength();
        // An infinite distance fails this comparison too, so a hidden end is reported as having no
        // deck.
        if (!(FromCentre(end, 0.0f) <= _road.DeckHalfWidth())) {
            Add("boss", "is reached past the end of the track, which has no deck under it");
        }
    }

    void Overlap() {
        if (const auto overlap = _road.FindOverlap()) {
            Add("track", "the road runs over itself: the stretches from distances " +
                             Number(overlap->first) + " and " + Number(overlap->second) +
                             " along it come closer than its width");
        }
    }

private:
    float FromCentre(float distance, float x) const {
        const TrackPlacement place = TrackPlacement::At(_measured, distance, x);
        return _road.DistanceFromCentre(place.position, _measured.GetTimeFromDistance(distance));
    }

    void Add(const std::string& field, const std::string& what) { _fields.Fail(field, what); }

    FieldReader _fields;
    Track _measured;
    BuiltRoad _road;
};

}  // namespace

std::vector<std::string> LevelRoadCheck::Problems(const LevelData& level) {
    std::vector<std::string> problems;
    // The Checker dereferences the track, so this test has to come before it is built.
    if (!level.track) {
        return problems;
    }
    Checker checker(level, problems);
    checker.Overlap();
    checker.Pieces(level.enemies, "enemies");
    checker.Pieces(level.friends, "friends");
    if (level.bossLevel > 0) {
        checker.BossApproach();
    }
    return problems;
}
