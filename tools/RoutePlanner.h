#pragma once

#include <span>
#include <vector>

// The built-in player's route through a whole level. It sees every piece from the start, so it
// need not choose lane by lane: it weighs every way through the rows of pieces at once and
// keeps the one that brings the most to the boss (its own level, one more for every enemy its
// piece knocks away, plus its crowd's levels), going the long way round for a bigger friend
// or for a ladder of enemies that only opens once the first of them has been knocked.
class RoutePlanner {
public:
    struct Piece {
        float distance = 0.0f;  // along the track
        float offset = 0.0f;    // to the right of its centre line
        int level = 0;
        bool isFriend = false;
    };
    // The sideways positions a route keeps between rows: as many as the piece can hold apart.
    static constexpr float kLanes[] = {-1.5f, -1.2f, -0.9f, -0.6f, -0.3f, 0.0f,
                                       0.3f,  0.6f,  0.9f,  1.2f,  1.5f};
    // The piece touches what it passes within this far sideways; a route keeps a stronger
    // enemy, and an enemy it does not mean to knock, at least kKeepClear away, so the crowd
    // beside and behind the piece passes it too.
    static constexpr float kTouch = 0.4f;
    static constexpr float kKeepClear = 1.3f;
    // The piece leaves a row's lane only this far past it (it and a piece beside it are boxes),
    // and where an enemy stands in the row further with a crowd, until the last of its rows has
    // passed the enemy too; a row of friends is left once the piece has touched them.
    static constexpr float kHold = 1.5f;
    static constexpr float kFriendsHold = 0.5f;
    // The crowd's first row stands this far behind the piece, each further row a unit more.
    static constexpr float kCrowdBehind = 1.5f;
    // The share of a sideways move still to go after each unit of road: the steering closes on
    // where the finger points by a tenth of the gap every frame, some seven frames a unit.
    static constexpr float kLeftPerUnit = 0.5f;

    // Plans from `distance` along the track, the piece `offset` to the side at `level` with
    // `members` in its crowd, through `pieces` (in any order) still standing ahead; a friend is
    // worth its level times `friendWeight`.
    void Plan(std::span<const Piece> pieces, float distance, float offset, int level, int members,
              int friendWeight);

    // Where to steer `travelled` along the track: the lane of the next row not yet passed.
    // False once the route has no row ahead.
    bool LaneAt(float travelled, float& lane);
    // The piece's level the route expects when it meets the row LaneAt last answered for.
    int ExpectedLevel() const;
    // What the route brings to the boss; 0 when no way through was found.
    int strength() const { return _strength; }

private:
    struct Row {
        float distance = 0.0f;
        float leave = 0.0f;     // where the piece may head for the next row
        std::size_t first = 0;  // into _pieces
        std::size_t count = 0;
    };
    struct Step {
        int lane = 0;
        int level = 0;  // on reaching the row
    };
    // What a row leaves of a route at `x`: false where it would lose the piece or a member.
    bool Cross(const Row& row, float x, int& level, int& crowd) const;
    // The share of a sideways move still to go after `gap` of road.
    static float LeftAfter(float gap);
    // Where the piece stands sideways at the row after leaving `from` for `to` with `left` of
    // the move still to go.
    static float Arrival(float from, float to, float left);
    void GroupRows();
    // Where a route may stand leaving a row: sideways, in which lane, at which level, with
    // which crowd.
    struct Start {
        float x = 0.0f;
        int lane = 0;
        int level = 0;
        int crowd = 0;
    };
    static float CrowdDepth(int members);
    void Solve(float distance, float offset, int level);
    // Every lane of row `r` that `start` reaches with `left` of its move to go, kept where it
    // is best.
    void Reach(std::size_t r, const Start& start, float left);
    // The best of the last row's cells, traced back into the route.
    void FinishBest();
    void TraceBack(int lastLane, int lastLevel);
    std::size_t Cell(std::size_t row, int lane, int level) const;

    std::vector<Piece> _pieces;
    std::vector<Row> _rows;
    // Per row, lane and level on leaving the row: the best crowd, and the lane and level it
    // came from.
    std::vector<int> _crowd;
    std::vector<int> _fromLane;
    std::vector<int> _fromLevel;
    std::vector<Step> _route;
    int _friendWeight = 1;
    float _hold = kHold;
    int _levels = 0;
    std::size_t _next = 0;
    int _strength = 0;
};
