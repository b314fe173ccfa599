/*
 * Draws a track's guides and creates a fresh track for the object. Each segment's curve is
 * approximated by short straight lines, with its handles and boxes on its points added. A missing
 * track, or one with fewer than the four points of a cubic segment, draws nothing.
 */
#include "game/TrackBuilder/TrackInfo.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"
#include "game/TrackBuilder/Bezier.h"
#include "game/TrackBuilder/TBColors.h"

namespace Brevane::TrackBuilder {

namespace {
constexpr int kGuideStepsPerSegment = 24;
constexpr float kAnchorGuideSize = 0.6f;
constexpr float kControlGuideSize = 0.3f;
constexpr engine::Color kAnchorGuide{1.0f, 0.85f, 0.1f, 1.0f};
constexpr engine::Color kHandleGuide{0.9f, 0.9f, 0.95f, 1.0f};
}  // namespace

void TrackInfo::OnDrawGuides(engine::DebugDraw& draw) {
    if (!Track || Track->PointCount() < 4) {
        return;
    }
    const auto& status = Track->SegmentStatus();
    const engine::Matrix4 world;  // the track's points are world points
    for (int s = 0; s < Track->SegmentCount(); ++s) {
        const std::array<engine::Vec3, 4> p = Track->GetPointsInSegment(s);
        // A segment without a status entry counts as on: with 3 segments and a list of two,
        // segment 2 is drawn as on. The size test must come before the indexing.
        const bool active = !status || static_cast<std::size_t>(s) >= status->size() ||
                            (*status)[static_cast<std::size_t>(s)];
        const engine::Color color = TBColors::GetSegmentColor(active, false);
        engine::Vec3 from = p[0];
        for (int i = 1; i <= kGuideStepsPerSegment; ++i) {
            // Computed from the step number rather than summed, so the last step gives exactly 1
            // and the line ends on the segment's end anchor.
            const float t = static_cast<float>(i) / static_cast<float>(kGuideStepsPerSegment);
            const engine::Vec3 to = Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t);
            draw.DrawLine(from, to, color);
            from = to;
        }
        draw.DrawLine(p[0], p[1], kHandleGuide);
        draw.DrawLine(p[3], p[2], kHandleGuide);
        for (int c : {1, 2}) {
            draw.DrawWireBox(world, p[static_cast<std::size_t>(c)],
                             engine::Vec3::One() * kControlGuideSize, kHandleGuide);
        }
        // Only the start anchor gets a box here, as the end anchor is the next segment's start;
        // the last one is drawn after the loop.
        draw.DrawWireBox(world, p[0], engine::Vec3::One() * kAnchorGuideSize, kAnchorGuide);
    }
    draw.DrawWireBox(world, (*Track)[Track->PointCount() - 1],
                     engine::Vec3::One() * kAnchorGuideSize, kAnchorGuide);
}

void TrackInfo::Initialize() {
    // Replaces only this object's pointer: a TrackFollow already bound keeps the earlier track
    // until InitTrack runs again.
    Track = std::make_shared<::Brevane::TrackBuilder::Track>(transform().position());
}

}  // namespace Brevane::TrackBuilder
