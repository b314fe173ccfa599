#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/Gameplay/LevelDataBuilder.h"
#include "game/Gameplay/LevelGeneratorSettings.h"
#include "game/LevelGenerator/LevelCurve.h"
#include "game/TrackBuilder/Track.h"

// One level as the generator made it, described with the authoring records: every placed piece
// is a `LevelBuilderData` under the "Friends" or "Enemies" parent, at (sideways offset, 0,
// distance along the track); each enemy's shape and level is the `EnemiesData` at the same
// place in `EnemiesDatas`.
struct GeneratedLevel {
    std::string name;
    LevelCurve::Plan plan;
    std::optional<Brevane::TrackBuilder::Track> track;
    std::unique_ptr<LevelDataBuilder> description;
    // The level of each friend, in the order the friends appear in the description.
    std::vector<int> friendLevels;
    int bossLevel = 1;
    // What the generator reckons a good run brings to the boss.
    int expectedStrength = 1;

    // Whether the boss wears a shape of its own (the King of a big-boss level) rather than its
    // level's.
    bool BossWearsOwnShape() const { return plan.kind == LevelCurve::Kind::BigBoss; }
};

// Makes levels from a seed along a `LevelCurve`: the same seed and count give the same levels.
class LevelGenerator {
public:
    static constexpr const char* kFriendPath = "Friend";
    static constexpr const char* kEnemyPath = "Enemy";
    static constexpr const char* kFriendsParent = "Friends";
    static constexpr const char* kEnemiesParent = "Enemies";

    LevelGenerator(std::uint32_t seed, int levelCount, const LevelCurve::Settings& curve = {});

    // `variant` lays the same level's plan out afresh: another road and other placements
    // from a stream of their own; variant 0 is the level's first layout.
    GeneratedLevel Generate(int levelIndex, int variant = 0);

    const LevelGeneratorSettings& settings() const { return _settings; }

private:
    class Builder;

    std::uint32_t _seed;
    LevelCurve _curve;
    LevelGeneratorSettings _settings;
};
