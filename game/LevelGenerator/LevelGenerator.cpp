#include "game/LevelGenerator/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "game/Gameplay/PieceTypes.h"

namespace {

using Brevane::TrackBuilder::Track;
using Kind = LevelCurve::Kind;

// The piece steers within ±1.6 of the centre line; pieces to the side stand where it can reach
// them and the centre one cannot touch them (pieces meet closer than 0.9 sideways).
constexpr float kSideX = 1.15f;
constexpr float kSideJitter = 0.2f;
// Beside a piece that blocks the centre the prizes stand wide and a little later, so a piece
// swerving round the blocker meets them instead of brushing it.
constexpr float kWideX = 1.45f;
constexpr float kPrizeAfterBlocker = 4.0f;
// The first piece stands this far in, the last this far before the end marker.
constexpr float kFirstDistance = 16.0f;
constexpr float kEndClearance = 14.0f;
// Anchors of the track's curve, along its run.
constexpr float kAnchorSpacing = 36.0f;
// Between two stronger pieces the player needs room to cross the road.
constexpr float kRoomBetweenThreats = 18.0f;
// A ladder: pieces to knock one after another in one lane, each a level up for the piece.
constexpr int kLadderSteps = 3;
constexpr float kLadderStep = 3.0f;
// A ladder's pieces stand this far below what a good run has by then, so a run that missed
// a step or two can still climb it.
constexpr int kLadderSlack = 2;
// A good run should hold the level it is offered by this share of the road, so the shape it
// grows into is seen for a while before the boss.
constexpr float kReachBy = 0.8f;
std::uint32_t LevelSeed(std::uint32_t seed, int levelIndex, int variant) {
    // Each level draws from its own stream, so a change to one level's recipe leaves the others.
    return seed * 2654435761u + static_cast<std::uint32_t>(levelIndex) * 40503u + 1u +
           static_cast<std::uint32_t>(variant) * 2246822519u;
}

}  // namespace

// Lays out one level: the track, then the pieces section by section, keeping count of what a
// good run gathers so the boss can be set against it.
class LevelGenerator::Builder {
public:
    Builder(GeneratedLevel& level, std::uint32_t seed) : _level(level) { _random.Seed(seed); }

    void Build() {
        const float length = PlanLength();
        BuildTrack(length);
        PlaceSections();
        SetBoss();
    }

private:
    float Difficulty() const { return _level.plan.difficulty; }
    Kind KindOf() const { return _level.plan.kind; }
    bool Teaching() const { return KindOf() == Kind::FirstSteps || KindOf() == Kind::FirstDetour; }

    float PlanLength() {
        if (KindOf() == Kind::FirstSteps) {
            return 130.0f;
        }
        if (KindOf() == Kind::FirstDetour) {
            return 150.0f;
        }
        const float extra = KindOf() == Kind::Gauntlet ? 40.0f : 0.0f;
        return 160.0f + 150.0f * Difficulty() + extra + _random.Range(-10.0f, 10.0f);
    }

    // Anchors run forward with a sideways swing that grows with the challenge: later levels
    // wind more.
    void BuildTrack(float length) {
        const float swing = 1.0f + 5.0f * Difficulty();
        std::vector<engine::Vec3> anchors{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 18.0f}};
        float side = _random.Value() < 0.5f ? -1.0f : 1.0f;
        // The curve's length comes out longer than its run along z; stop a little short.
        for (float z = 18.0f + kAnchorSpacing; z < length * 0.97f; z += kAnchorSpacing) {
            anchors.push_back({side * swing * _random.Range(0.4f, 1.0f), 0.0f, z});
            side = -side;
        }
        anchors.push_back({anchors.back().x * 0.5f, 0.0f, length * 0.97f + 12.0f});
        std::vector<engine::Vec3> points;
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            if (i > 0) {
                // Placeholders: the track sets its control points itself.
                points.push_back(anchors[i - 1] + (anchors[i] - anchors[i - 1]) * (1.0f / 3.0f));
                points.push_back(anchors[i - 1] + (anchors[i] - anchors[i - 1]) * (2.0f / 3.0f));
            }
            points.push_back(anchors[i]);
        }
        _level.track = Track::FromSaved(std::move(points), false, 0.0f, std::nullopt);
        _level.track->AutoSetControlPoints(true);
        _level.track->Length();
    }

    float Side() { return _random.Value() < 0.5f ? -1.0f : 1.0f; }
    float SideX(float side) { return side * (kSideX + _random.Range(-kSideJitter, kSideJitter)); }

    void AddPiece(const char* path, const char* parent, float distance, float x) {
        LevelBuilderData placed;
        placed.objectPath = path;
        placed.parentName = parent;
        placed.position = {x, 0.0f, distance};
        placed.scale = {1.0f, 1.0f, 1.0f};
        _level.description->levelGeneratorData.push_back(placed);
    }

    void AddFriend(float distance, float x, int level) {
        AddPiece(kFriendPath, kFriendsParent, distance, x);
        _level.friendLevels.push_back(level);
    }

    void AddEnemy(float distance, float x, int level) {
        AddPiece(kEnemyPath, kEnemiesParent, distance, x);
        _level.description->EnemiesDatas.push_back({PieceTypeForLevel(level), level});
    }

    // A friend to pick up at one side.
    void Friend(float distance, float x) {
        const int most = 1 + static_cast<int>(std::lround(2.0f * Difficulty()));
        const int level = _random.Range(1, most + 1);
        AddFriend(distance, x, level);
        _crowd += level;
    }

    // An enemy the piece can beat, which raises its level by one. Its level keeps below what
    // a good run has by then, so a run that missed a piece or two can still take it.
    void Beatable(float distance, float x) {
        const int player = Player();
        const int level = _random.Range(std::max(1, player - 3), std::max(1, player - 1) + 1);
        AddEnemy(distance, x, level);
        ++_beatable;
    }

    // What a good run's piece has reached: it takes about every other enemy it could beat, and
    // every step of the ladders it was laid.
    int Player() const { return 1 + (_beatable + 1) / 2 + _climbed; }

    // Pieces in one lane, each beaten raises the piece a level and the next is a level up.
    void Ladder(float distance) {
        const float x = SideX(PrizeSide(distance));
        for (int step = 0; step < kLadderSteps; ++step) {
            AddEnemy(distance + kLadderStep * static_cast<float>(step), x,
                     std::max(1, Player() - kLadderSlack));
            ++_climbed;
        }
    }

    // Behind what the level offers at this point of the road: the level a good run should
    // hold by then is more than one above what it has.
    bool BehindTheClimb(float distance, float end) const {
        const float share = std::min(1.0f, distance / (kReachBy * end));
        const float due = 1.0f + static_cast<float>(_level.plan.levelToReach - 1) * share;
        return static_cast<float>(Player()) + 1.0f < due;
    }

    // An enemy stronger than the piece can be by then, to go around.
    int Stronger(int atLeast) {
        const int spread = 1 + static_cast<int>(std::lround(3.0f * Difficulty()));
        return atLeast + _random.Range(0, spread + 1);
    }

    // The centre is blocked by a stronger piece: one side holds a friend, the other an enemy to
    // beat. A good run takes one of them; which one is the player's choice.
    void Choice(float distance) {
        AddEnemy(distance, 0.0f, Stronger(Player() + 1));
        const float friendSide = Side();
        const int crowdBefore = _crowd;
        const int beatableBefore = _beatable;
        Friend(distance + kPrizeAfterBlocker, friendSide * kWideX);
        Beatable(distance + kPrizeAfterBlocker, -friendSide * kWideX);
        // Only one side is reachable: count the smaller of the two prizes.
        const int friendPrize = _crowd - crowdBefore;
        _crowd = crowdBefore;
        _beatable = beatableBefore;
        if (friendPrize <= 1) {
            _crowd += friendPrize;
        } else {
            ++_beatable;
        }
    }

    // A stronger enemy at one side: the piece keeps to the other.
    // Soon after a prize, a stronger piece stands on the far side, so the piece that took the
    // prize is not trapped.
    void Avoid(float distance) {
        const bool afterPrize = distance - _lastPrize < kRoomBetweenThreats;
        const float side = afterPrize ? -_lastPrizeSide : Side();
        AddEnemy(distance, SideX(side), Stronger(Player() + 2));
        _lastAvoid = distance;
        _lastAvoidSide = side;
    }

    // A prize soon after a stronger piece at one side goes to the other side.
    float PrizeSide(float distance) {
        const float side = distance - _lastAvoid < kRoomBetweenThreats ? -_lastAvoidSide : Side();
        _lastPrize = distance;
        _lastPrizeSide = side;
        return side;
    }

    enum class Pattern { Friend, Beatable, Choice, Avoid, Ladder };

    Pattern PickPattern(int section, float distance, float end) {
        if (KindOf() == Kind::FirstSteps) {
            return section % 2 == 0 ? Pattern::Friend : Pattern::Beatable;
        }
        if (KindOf() == Kind::FirstDetour) {
            return section == 4 ? Pattern::Choice
                                : (section % 2 == 0 ? Pattern::Friend : Pattern::Beatable);
        }
        // Soon after the start the centre is closed, so a run that never steers meets a
        // stronger piece; before that the piece has room to find its feet.
        if (section < 2) {
            return section == 0 ? Pattern::Friend : Pattern::Beatable;
        }
        if (section == 2) {
            return Pattern::Choice;
        }
        if (BehindTheClimb(distance, end)) {
            return Pattern::Ladder;
        }
        const float d = Difficulty();
        const bool gauntlet = KindOf() == Kind::Gauntlet;
        const float friendWeight = gauntlet ? 0.35f : 0.3f - 0.1f * d;
        const float avoidWeight = gauntlet ? 0.4f : 0.05f + 0.25f * d;
        const float choiceWeight = gauntlet ? 0.1f : 0.15f + 0.15f * d;
        const float roll = _random.Value();
        if (roll < friendWeight) {
            return Pattern::Friend;
        }
        if (roll < friendWeight + avoidWeight) {
            return Pattern::Avoid;
        }
        if (roll < friendWeight + avoidWeight + choiceWeight) {
            return Pattern::Choice;
        }
        return Pattern::Beatable;
    }

    bool IsThreat(Pattern pattern) const {
        return pattern == Pattern::Choice || pattern == Pattern::Avoid;
    }

    void PlaceSections() {
        const float spacing = (KindOf() == Kind::Gauntlet ? 9.0f : 13.0f) - 3.0f * Difficulty();
        const float end = _level.track->MeasuredLength() - kEndClearance;
        int section = 0;
        for (float distance = kFirstDistance; distance < end;
             distance += spacing + _random.Range(-1.0f, 1.0f), ++section) {
            Pattern pattern = PickPattern(section, distance, end);
            if (IsThreat(pattern) && distance - _lastThreat < kRoomBetweenThreats) {
                pattern = _random.Value() < 0.5f ? Pattern::Friend : Pattern::Beatable;
            }
            if (IsThreat(pattern)) {
                _lastThreat = distance;
            }
            switch (pattern) {
                case Pattern::Friend:
                    Friend(distance, SideX(PrizeSide(distance)));
                    break;
                case Pattern::Beatable:
                    // Teaching levels may leave a weak enemy in the middle of the road.
                    Beatable(distance,
                             Teaching() && section % 4 == 1 ? 0.0f : SideX(PrizeSide(distance)));
                    break;
                case Pattern::Choice:
                    Choice(distance);
                    distance += kPrizeAfterBlocker;
                    break;
                case Pattern::Avoid:
                    Avoid(distance);
                    break;
                case Pattern::Ladder:
                    Ladder(distance);
                    distance += kLadderStep * static_cast<float>(kLadderSteps - 1);
                    break;
            }
        }
    }

    // The boss takes a share of what a good run brings: a small one early, most of it late.
    void SetBoss() {
        const int strength = Player() + _crowd;
        _level.expectedStrength = strength;
        float share = 0.65f + 0.3f * Difficulty();
        if (KindOf() == Kind::BigBoss) {
            share += 0.08f;
            _level.description->bossType = PieceTypes::King;
        }
        const int boss = static_cast<int>(std::lround(share * static_cast<float>(strength)));
        _level.bossLevel = std::clamp(boss, 2, std::max(2, strength - 1));
        if (!_level.BossWearsOwnShape()) {
            _level.description->bossType = PieceTypeForLevel(_level.bossLevel);
        }
    }

    GeneratedLevel& _level;
    engine::Random _random;
    int _beatable = 0;
    int _climbed = 0;
    int _crowd = 0;
    float _lastThreat = -1000.0f;
    float _lastAvoid = -1000.0f;
    float _lastAvoidSide = 1.0f;
    float _lastPrize = -1000.0f;
    float _lastPrizeSide = 1.0f;
};

LevelGenerator::LevelGenerator(std::uint32_t seed, int levelCount,
                               const LevelCurve::Settings& curve)
    : _seed(seed), _curve(levelCount, curve), _settings("Generated levels") {
    for (const char* parent : {kFriendsParent, kEnemiesParent}) {
        ParentsData named;
        named.parentName = parent;
        _settings.parentsData.push_back(named);
    }
}

GeneratedLevel LevelGenerator::Generate(int levelIndex, int variant) {
    GeneratedLevel level;
    level.name = "Level " + std::to_string(levelIndex + 1);
    level.plan = _curve.PlanFor(levelIndex);
    level.description = std::make_unique<LevelDataBuilder>(level.name);
    level.description->setLevelGeneratorSettings(&_settings);
    Builder(level, LevelSeed(_seed, levelIndex, variant)).Build();
    return level;
}
