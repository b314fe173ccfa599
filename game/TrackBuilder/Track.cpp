#include "game/TrackBuilder/Track.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "game/TrackBuilder/Bezier.h"
#include "game/TrackBuilder/LUTLookup.h"

namespace Brevane::TrackBuilder {

using engine::Vec3;

namespace {
std::ptrdiff_t Offset(int i) {
    return static_cast<std::ptrdiff_t>(i);
}

// The record construction reads a time's fractional part, which never reaches 1, so the end
// of a segment is filled in here.
PointInfo HiddenSegmentEnd(const std::array<Vec3, 4>& p, float time) {
    PointInfo end;
    end.Time = time;
    end.Position = Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], 1.0f);
    end.Velocity = Bezier::EvaluateVelocity(p[0], p[1], p[2], p[3], 1.0f);
    end.Acceleration = Bezier::EvaluateAcceleration(p[0], p[1], p[2], p[3], 1.0f);
    end.Curvature = Bezier::EvaluateCurvature(p[0], p[1], p[2], p[3], 1.0f);
    end.Enabled = false;
    return end;
}
}  // namespace

Track::Track(const Vec3& centre)
    : _points{centre, centre + Vec3(0.0f, 0.0f, 0.5f), centre + Vec3(0.0f, 0.0f, 1.5f),
              centre + Vec3(0.0f, 0.0f, 2.0f)},
      _segmentStatus(std::vector<bool>{true}) {}

Track Track::FromSaved(std::vector<Vec3> points, bool autoSetControlPoints, float length,
                       std::optional<std::vector<bool>> segmentStatus) {
    Track track;
    track._points = std::move(points);
    track._autoSetControlPoints = autoSetControlPoints;
    track._length = length;
    track._segmentStatus = std::move(segmentStatus);
    return track;
}

std::array<Vec3, 4> Track::GetPointsInSegment(int i) const {
    const int first = 3 * i;
    return {(*this)[first], (*this)[first + 1], (*this)[first + 2], (*this)[first + 3]};
}

PointInfo Track::GetPointFromAnchorIndex(int i) const {
    const auto p = GetPointsInSegment(i);
    return PointInfo(p[0], p[1], p[2], p[3], 0.0f, true);
}

void Track::AutoSetControlPoints(bool value) {
    if (value == _autoSetControlPoints) {
        return;
    }
    _autoSetControlPoints = value;
    if (value) {
        AutoSetAllControlPoints();
    }
}

void Track::AddSegment(const Vec3& anchor) {
    std::vector<bool>& status = Status();
    const Vec3 last = _points.back();
    const Vec3 beforeLast = _points[_points.size() - 2];
    const Vec3 mirrored = last + last - beforeLast;
    _points.push_back(mirrored);
    _points.push_back((mirrored + anchor) * 0.5f);
    _points.push_back(anchor);
    status.push_back(true);
}

void Track::MovePoint(int i, const Vec3& pos) {
    const Vec3 old = (*this)[i];
    Point(i) = pos;
    if (i % 3 == 0) {
        const Vec3 delta = pos - old;
        if (i + 1 < PointCount()) {
            Point(i + 1) += delta;
        }
        if (i - 1 >= 0) {
            Point(i - 1) += delta;
        }
        return;
    }
    const bool beforeAnchor = (i + 1) % 3 == 0;
    const int anchorIndex = beforeAnchor ? i + 1 : i - 1;
    const int oppositeIndex = beforeAnchor ? i + 2 : i - 2;
    if (!IsPointIndex(oppositeIndex)) {
        return;
    }
    const Vec3 anchor = (*this)[anchorIndex];
    const float keptDistance = Vec3::Distance(anchor, (*this)[oppositeIndex]);
    Point(oppositeIndex) = anchor + (anchor - pos).Normalized() * keptDistance;
}

void Track::SplitSegment(const Vec3& pos, int index) {
    std::vector<bool>& status = Status();
    const int newAnchor = 3 * index + 3;
    _points.insert(_points.begin() + Offset(3 * index + 2), {Vec3(), pos, Vec3()});
    status.insert(status.begin() + Offset(index), true);
    if (_autoSetControlPoints) {
        AutoSetAffectedControlPoints(newAnchor);
    } else {
        AutoSetAnchorControlPoints(newAnchor);
    }
}

void Track::DeleteSegment(int anchorIndex) {
    if (SegmentCount() == 1) {
        return;
    }
    std::vector<bool>& status = Status();
    int first = anchorIndex - 1;
    if (anchorIndex == 0) {
        first = 0;
    } else if (anchorIndex == PointCount() - 1) {
        first = anchorIndex - 2;
    }
    _points.erase(_points.begin() + Offset(first), _points.begin() + Offset(first + 3));
    status.erase(status.begin() + Offset((anchorIndex - 4) / 3 + 1));
}

void Track::ToggleSegmentStatus(int segmentIndex) {
    std::vector<bool>& status = Status();
    const auto entry = static_cast<std::size_t>(segmentIndex);
    status[entry] = !status[entry];
}

void Track::RebuildSegmentStatus() {
    const auto count = static_cast<std::size_t>(SegmentCount());
    if (_segmentStatus && _segmentStatus->size() == count) {
        return;
    }
    _segmentStatus = std::vector<bool>(count, true);
}

bool Track::GetSegmentStatus(int i) {
    return Status()[static_cast<std::size_t>(i)];
}

std::vector<bool>& Track::Status() {
    if (!_segmentStatus) {
        RebuildSegmentStatus();
    }
    return *_segmentStatus;
}

void Track::AutoSetAllControlPoints() {
    for (int anchor = 0; anchor < PointCount(); anchor += 3) {
        AutoSetAnchorControlPoints(anchor);
    }
    AutoSetEndsControls();
}

// Both control points go on the tangent through the anchor (perpendicular to the bisector of
// the directions to the neighbouring anchors), each at half the distance to the neighbour on
// its side.
void Track::AutoSetAnchorControlPoints(int anchorIndex) {
    const Vec3 anchor = (*this)[anchorIndex];
    Vec3 direction;
    float previousDistance = 0.0f;
    float nextDistance = 0.0f;
    if (anchorIndex - 3 >= 0) {
        const Vec3 offset = (*this)[anchorIndex - 3] - anchor;
        direction += offset.Normalized();
        previousDistance = offset.Magnitude();
    }
    if (anchorIndex + 3 < PointCount()) {
        const Vec3 offset = (*this)[anchorIndex + 3] - anchor;
        direction -= offset.Normalized();
        nextDistance = -offset.Magnitude();
    }
    direction = direction.Normalized();
    if (IsPointIndex(anchorIndex - 1)) {
        Point(anchorIndex - 1) = anchor + direction * previousDistance * 0.5f;
    }
    if (IsPointIndex(anchorIndex + 1)) {
        Point(anchorIndex + 1) = anchor + direction * nextDistance * 0.5f;
    }
}

void Track::AutoSetEndsControls() {
    const int n = PointCount();
    Point(1) = ((*this)[0] + (*this)[2]) * 0.5f;
    Point(n - 2) = ((*this)[n - 1] + (*this)[n - 3]) * 0.5f;
}

void Track::AutoSetAffectedControlPoints(int index) {
    for (int anchor : {index - 3, index}) {
        if (IsPointIndex(anchor)) {
            AutoSetAnchorControlPoints(anchor);
        }
    }
}

float Track::ControlPolygonLength() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < _points.size(); ++i) {
        length += Vec3::Distance(_points[i - 1], _points[i]);
    }
    return length;
}

float Track::Length() {
    if (_length == 0.0f) {
        EvaluateParameters(32, true);
    }
    return _length;
}

// Each segment is sampled from its start anchor up to, not including, its end anchor, which
// is the next segment's first sample; the last anchor closes the table as a row of its own.
// So every piece of every segment is measured, and the length converges on the curve's as the
// resolution grows.
void Track::EvaluateParameters(int resolution, bool calculateLUT) {
    if (calculateLUT) {
        LUT.clear();
    }
    _length = 0.0f;
    if (resolution < 1) {
        return;
    }
    if (calculateLUT) {
        LUT.reserve(
            static_cast<std::size_t>(SegmentCount()) * static_cast<std::size_t>(resolution) + 1);
    }
    const float step = 1.0f / static_cast<float>(resolution);
    Vec3 previous = (*this)[0];
    for (int i = 0; i < SegmentCount(); ++i) {
        const auto p = GetPointsInSegment(i);
        for (int j = 0; j < resolution; ++j) {
            const float t = step * static_cast<float>(j);
            const Vec3 sample = Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t);
            _length += Vec3::Distance(previous, sample);
            if (calculateLUT) {
                LUT.emplace_back(t + static_cast<float>(i), _length);
            }
            previous = sample;
        }
    }
    _length += Vec3::Distance(previous, (*this)[PointCount() - 1]);
    if (calculateLUT) {
        LUT.emplace_back(static_cast<float>(SegmentCount()), _length);
    }
}

float Track::GetTimeFromDistance(float dx) const {
    return LUTLookup::TimeFromDistance(LUT, dx);
}

float Track::GetDistanceFromTime(float tx) const {
    return LUTLookup::DistanceFromTime(LUT, tx);
}

// The table's last row is the end of the track, time SegmentCount: it is the last segment at
// its end, not a segment of its own.
Vec3 Track::EvaluateTime(float t) const {
    const int segment = std::min(static_cast<int>(std::floor(t)), SegmentCount() - 1);
    const auto p = GetPointsInSegment(segment);
    return Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t - static_cast<float>(segment));
}

// Walks each segment in small parameter steps and drops a point whenever the walked length
// reaches `spacing`, placing it back along the last step by the overshoot. A segment whose
// four points coincide has no length to walk and is passed over (its step would be 1 / 0);
// so is every segment when `resolution` is not positive. A spacing that is not positive would
// never stop placing points and yields the start point alone.
std::vector<Vec3> Track::EvaluatePoints(float spacing, float resolution) const {
    // 2^20 steps per segment: with t below 2 its float spacing is at most 2^-23.
    constexpr float kMaxPointDivisions = 1048576.0f;
    std::vector<Vec3> result{(*this)[0]};
    if (!(spacing > 0.0f)) {
        return result;
    }
    Vec3 previous = (*this)[0];
    float sinceLast = 0.0f;
    for (int i = 0; i < SegmentCount(); ++i) {
        const auto p = GetPointsInSegment(i);
        const float net =
            Vec3::Distance(p[1], p[0]) + Vec3::Distance(p[2], p[1]) + Vec3::Distance(p[3], p[2]);
        const float chord = Vec3::Distance(p[3], p[0]);
        const float wanted = std::ceil((net * 0.5f + chord) * resolution * 10.0f);
        if (!(wanted >= 1.0f)) {
            continue;
        }
        // A step below the float spacing of t would leave t where it is and the walk would
        // never end; capped, every step moves t by several of its units in the last place.
        const float divisions = std::min(wanted, kMaxPointDivisions);
        const float step = 1.0f / divisions;
        float t = 0.0f;
        do {
            t += step;
            const Vec3 sample = Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t);
            sinceLast += Vec3::Distance(previous, sample);
            while (sinceLast >= spacing) {
                const float overshoot = sinceLast - spacing;
                const Vec3 placed = sample + (previous - sample).Normalized() * overshoot;
                result.push_back(placed);
                sinceLast = overshoot;
                previous = placed;
            }
            previous = sample;
        } while (t <= 1.0f);
    }
    return result;
}

// A hidden segment contributes only its two ends, so the mesh can close it off; its closing
// record carries time i + 1 and is evaluated at the segment's own end.
std::vector<PointInfo> Track::EvaluateAll(int resolution) {
    EvaluateParameters(resolution, true);
    std::vector<PointInfo> records;
    records.reserve(static_cast<std::size_t>(SegmentCount()) *
                    static_cast<std::size_t>(std::max(resolution, 2)));
    const float step = 1.0f / static_cast<float>(resolution);
    for (int i = 0; i < SegmentCount(); ++i) {
        const auto p = GetPointsInSegment(i);
        const auto segment = static_cast<float>(i);
        if (!GetSegmentStatus(i)) {
            records.emplace_back(p[0], p[1], p[2], p[3], segment, false);
            records.push_back(HiddenSegmentEnd(p, segment + 1.0f));
            continue;
        }
        for (int j = 0; j < resolution; ++j) {
            records.emplace_back(p[0], p[1], p[2], p[3], step * static_cast<float>(j) + segment,
                                 true);
        }
    }
    return records;
}

Track::NearestSample Track::FindNearestSample(const Vec3& pos, int resolution) const {
    NearestSample best;
    float bestDistance = std::numeric_limits<float>::max();
    const float step = 1.0f / static_cast<float>(resolution);
    for (int i = 0; i < SegmentCount(); ++i) {
        const auto p = GetPointsInSegment(i);
        for (int j = 0; j < resolution; ++j) {
            const float t = step * static_cast<float>(j);
            const Vec3 sample = Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t);
            const float distance = Vec3::Distance(pos, sample);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {t + static_cast<float>(i), sample};
            }
        }
    }
    return best;
}

Vec3 Track::EvaluateNearestPointOnCurve(const Vec3& pos, int resolution) const {
    return FindNearestSample(pos, resolution).position;
}

float Track::EvaluateNearestTimeOnCurve(const Vec3& pos, int resolution) const {
    return FindNearestSample(pos, resolution).time;
}

}  // namespace Brevane::TrackBuilder
