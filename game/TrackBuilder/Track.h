#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/TrackBuilder/LUTElement.h"
#include "game/TrackBuilder/PointInfo.h"

namespace Brevane::TrackBuilder {

// The path of a level: an open chain of cubic segments kept as one flat list in which anchors
// (every third point) and control points alternate, so segment k uses points 3k .. 3k + 3.
// Editing keeps the point count at 3 * SegmentCount + 1 and one status entry per segment.
// The arc-length table and the length are caches that edits leave stale on purpose: the editor
// changes many points in a row, and one EvaluateParameters afterwards is cheaper.
class Track {
public:
    // One segment two units long along +z from `centre`.
    explicit Track(const engine::Vec3& centre);
    // A track as it was saved. The status list may be absent (older files) and is then
    // rebuilt, all enabled, the first time it is read.
    static Track FromSaved(std::vector<engine::Vec3> points, bool autoSetControlPoints,
                           float length, std::optional<std::vector<bool>> segmentStatus);

    // Filled by EvaluateParameters only; empty until then.
    std::vector<LUTElement> LUT;

    const engine::Vec3& operator[](int i) const { return _points[static_cast<std::size_t>(i)]; }
    int PointCount() const { return static_cast<int>(_points.size()); }
    int SegmentCount() const { return (PointCount() - 4) / 3 + 1; }
    std::array<engine::Vec3, 4> GetPointsInSegment(int i) const;
    // Takes a segment index; the record's time is 0 and it is always enabled.
    PointInfo GetPointFromAnchorIndex(int i) const;

    bool AutoSetControlPoints() const { return _autoSetControlPoints; }
    // Switching the mode on re-places every control point; switching it off keeps them.
    void AutoSetControlPoints(bool value);

    void AddSegment(const engine::Vec3& anchor);
    void MovePoint(int i, const engine::Vec3& pos);
    void SplitSegment(const engine::Vec3& pos, int index);
    void DeleteSegment(int anchorIndex);

    void ToggleSegmentStatus(int segmentIndex);
    void RebuildSegmentStatus();
    bool GetSegmentStatus(int i);

    // What a save needs, read as stored: no rebuild, no measuring.
    const std::vector<engine::Vec3>& Points() const { return _points; }
    float MeasuredLength() const { return _length; }
    // The length of the polyline through every point, anchors and control points: never
    // shorter than the curve, so it bounds what walking the curve can meet.
    float ControlPolygonLength() const;
    const std::optional<std::vector<bool>>& SegmentStatus() const { return _segmentStatus; }

    // Measured length; measures at 32 samples per segment if nothing has been measured yet.
    float Length();
    void EvaluateParameters(int resolution, bool calculateLUT);
    float GetTimeFromDistance(float dx) const;
    float GetDistanceFromTime(float tx) const;
    // 0 <= t <= SegmentCount; SegmentCount is the last anchor.
    engine::Vec3 EvaluateTime(float t) const;
    std::vector<engine::Vec3> EvaluatePoints(float spacing, float resolution) const;
    std::vector<PointInfo> EvaluateAll(int resolution);
    engine::Vec3 EvaluateNearestPointOnCurve(const engine::Vec3& pos, int resolution) const;
    float EvaluateNearestTimeOnCurve(const engine::Vec3& pos, int resolution) const;

private:
    Track() = default;

    struct NearestSample {
        float time = 0.0f;
        engine::Vec3 position;
    };
    NearestSample FindNearestSample(const engine::Vec3& pos, int resolution) const;
    // Older tracks carry no status list; it is built, all enabled, before anything reads or
    // edits it, and before the points change so that it matches the count it describes.
    std::vector<bool>& Status();

    void AutoSetAllControlPoints();
    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetEndsControls();
    void AutoSetAffectedControlPoints(int index);
    bool IsPointIndex(int i) const { return i >= 0 && i < PointCount(); }
    engine::Vec3& Point(int i) { return _points[static_cast<std::size_t>(i)]; }

    std::vector<engine::Vec3> _points;
    bool _autoSetControlPoints = false;
    float _length = 0.0f;
    std::optional<std::vector<bool>> _segmentStatus;
};

}  // namespace Brevane::TrackBuilder
