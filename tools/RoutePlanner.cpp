#include "tools/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
constexpr int kLaneCount = static_cast<int>(std::size(RoutePlanner::kLanes));
// Pieces this close along the road are met together, as one row.
constexpr float kRowDepth = 1.0f;
// A route's lane is where the piece stands at the row, give or take this: it comes that close
// before the row or the move is not taken.
constexpr float kArrived = 0.3f;
constexpr int kUnreached = -1;
}  // namespace

void RoutePlanner::Plan(std::span<const Piece> pieces, float distance, float offset, int level,
                        int members, int friendWeight) {
    _hold = kHold + CrowdDepth(members);
    _pieces.assign(pieces.begin(), pieces.end());
    std::sort(_pieces.begin(), _pieces.end(),
              [](const Piece& a, const Piece& b) { return a.distance < b.distance; });
    _friendWeight = friendWeight;
    // Every enemy knocked is a level more, so no route climbs past this.
    _levels = level + static_cast<int>(_pieces.size()) + 1;
    _next = 0;
    _route.clear();
    _strength = 0;
    GroupRows();
    Solve(distance, offset, level);
}

float RoutePlanner::CrowdDepth(int members) {
    // Rows of two, three, four and so on.
    int rows = 0;
    for (int placed = 0; placed < members; placed += rows + 2) {
        ++rows;
    }
    return rows == 0 ? 0.0f : kCrowdBehind + static_cast<float>(rows - 1);
}

void RoutePlanner::GroupRows() {
    _rows.clear();
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        const Piece& piece = _pieces[i];
        if (_rows.empty() || piece.distance - _rows.back().distance > kRowDepth) {
            _rows.push_back({piece.distance, piece.distance + kFriendsHold, i, 0});
        }
        Row& row = _rows.back();
        ++row.count;
        row.leave = std::max(row.leave, piece.distance + (piece.isFriend ? kFriendsHold : _hold));
    }
}

std::size_t RoutePlanner::Cell(std::size_t row, int lane, int level) const {
    return (row * kLaneCount + static_cast<std::size_t>(lane)) * static_cast<std::size_t>(_levels) +
           static_cast<std::size_t>(level);
}

float RoutePlanner::LeftAfter(float gap) {
    return std::pow(kLeftPerUnit, std::max(gap, 0.0f));
}

float RoutePlanner::Arrival(float from, float to, float left) {
    return to + (from - to) * left;
}

bool RoutePlanner::Cross(const Row& row, float x, int& level, int& crowd) const {
    for (std::size_t i = row.first; i < row.first + row.count; ++i) {
        const Piece& piece = _pieces[i];
        const float apart = std::fabs(piece.offset - x);
        if (piece.isFriend) {
            crowd += apart < kTouch ? piece.level * _friendWeight : 0;
            continue;
        }
        if (apart < kTouch && piece.level <= level) {
            ++level;
            continue;
        }
        // Missed, an enemy above the weakest member's level knocks it off the crowd's edge.
        if (apart < kKeepClear && (piece.level > level || piece.level > 1)) {
            return false;
        }
    }
    return true;
}

void RoutePlanner::Solve(float distance, float offset, int level) {
    const std::size_t cells = _rows.size() * kLaneCount * static_cast<std::size_t>(_levels);
    _crowd.assign(cells, kUnreached);
    _fromLane.assign(cells, 0);
    _fromLevel.assign(cells, 0);
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        if (r == 0) {
            // The first row is met from where the piece stands now; the others from a lane.
            Reach(0, {offset, 0, level, 0}, LeftAfter(_rows[0].distance - distance));
            continue;
        }
        // Every route into a row crosses the same gap: what it leaves is worked out once.
        const float left = LeftAfter(_rows[r].distance - _rows[r - 1].leave);
        for (int a = 0; a < kLaneCount; ++a) {
            for (int v = 0; v < _levels; ++v) {
                const int crowd = _crowd[Cell(r - 1, a, v)];
                if (crowd != kUnreached) {
                    Reach(r, {kLanes[a], a, v, crowd}, left);
                }
            }
        }
    }
    FinishBest();
}

void RoutePlanner::Reach(std::size_t r, const Start& start, float left) {
    for (int b = 0; b < kLaneCount; ++b) {
        const float x = Arrival(start.x, kLanes[b], left);
        int reached = start.level;
        int gained = start.crowd;
        if (std::fabs(x - kLanes[b]) > kArrived || !Cross(_rows[r], x, reached, gained)) {
            continue;
        }
        const std::size_t cell = Cell(r, b, std::min(reached, _levels - 1));
        if (gained > _crowd[cell]) {
            _crowd[cell] = gained;
            _fromLane[cell] = start.lane;
            _fromLevel[cell] = start.level;
        }
    }
}

void RoutePlanner::FinishBest() {
    int best = kUnreached, bestLane = 0, bestLevel = 0;
    for (int b = 0; !_rows.empty() && b < kLaneCount; ++b) {
        for (int v = 0; v < _levels; ++v) {
            const int crowd = _crowd[Cell(_rows.size() - 1, b, v)];
            if (crowd != kUnreached && v + crowd > best) {
                best = v + crowd;
                bestLane = b;
                bestLevel = v;
            }
        }
    }
    if (best != kUnreached) {
        _strength = best;
        TraceBack(bestLane, bestLevel);
    }
}

void RoutePlanner::TraceBack(int lastLane, int lastLevel) {
    _route.resize(_rows.size());
    int lane = lastLane, level = lastLevel;
    for (std::size_t r = _rows.size(); r-- > 0;) {
        const std::size_t cell = Cell(r, lane, level);
        _route[r] = {lane, _fromLevel[cell]};
        lane = _fromLane[cell];
        level = _fromLevel[cell];
    }
}

bool RoutePlanner::LaneAt(float travelled, float& lane) {
    while (_next < _route.size() && travelled > _rows[_next].leave) {
        ++_next;
    }
    if (_next >= _route.size()) {
        return false;
    }
    lane = kLanes[_route[_next].lane];
    return true;
}

int RoutePlanner::ExpectedLevel() const {
    return _next < _route.size() ? _route[_next].level : 0;
}
