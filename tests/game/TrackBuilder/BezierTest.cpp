/*
 * Pins down the cubic Bezier functions and PointInfo, which stores their results for one point of
 * a segment. Position, velocity and acceleration are compared with exact expected values, so even
 * a change in the order of terms can fail a test. Curvature is checked by sign, size and the cases
 * where it is undefined. The PointInfo tests then take the Bezier functions as their reference, so
 * a failure in the first tests should be looked at first.
 */
#include "game/TrackBuilder/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/TrackBuilder/PointInfo.h"

using Brevane::TrackBuilder::Bezier;
using Brevane::TrackBuilder::PointInfo;
using engine::Vec3;

namespace {

struct Segment {
    Vec3 a, b, c, d;
};

// Awkward coordinates and parameter, where a different term order or the control-point
// difference form gives other floats (checked against an independent float32 evaluation).
const Segment kAwkward{
    {0.1f, -3.7f, 12.3f}, {1.9f, 0.3f, 15.1f}, {-2.6f, 1.1f, 19.7f}, {4.4f, -0.9f, 23.3f}};

TEST(BezierTest, ExpandedFormGivesTheseExactFloats) {
    const auto& s = kAwkward;
    // Hex float literals spell out the expected values exactly, with no rounding from decimal.
    EXPECT_EQ(Bezier::EvaluateSpace(s.a, s.b, s.c, s.d, 0.3f),
              Vec3(0x1.ff9726p-2f, -0x1.e809d0p-1f, 0x1.e75f72p+3f));
    EXPECT_EQ(Bezier::EvaluateVelocity(s.a, s.b, s.c, s.d, 0.3f),
              Vec3(-0x1.224dcep+0f, 0x1.9645a0p+2f, 0x1.5c49bcp+3f));
    EXPECT_EQ(Bezier::EvaluateAcceleration(s.a, s.b, s.c, s.d, 0.3f),
              Vec3(-0x1.70a3d2p+2f, -0x1.27ae16p+4f, 0x1.70a3c0p+2f));
}

TEST(BezierTest, EndsOfTheSegment) {
    // Small whole numbers are exact in float, so no tolerance is needed. The start velocity, for
    // instance, is (3, -3, 2) * 3 = (9, -9, 6), and the start acceleration is (-9, 4, 0) * 6 =
    // (-54, 24, 0).
    const Segment s{{1, 2, 3}, {4, -1, 5}, {-2, 0, 7}, {6, 1, 9}};
    EXPECT_EQ(Bezier::EvaluateSpace(s.a, s.b, s.c, s.d, 0.0f), s.a);
    EXPECT_EQ(Bezier::EvaluateSpace(s.a, s.b, s.c, s.d, 1.0f), s.d);
    EXPECT_EQ(Bezier::EvaluateVelocity(s.a, s.b, s.c, s.d, 0.0f), (s.b - s.a) * 3.0f);
    EXPECT_EQ(Bezier::EvaluateVelocity(s.a, s.b, s.c, s.d, 1.0f), (s.d - s.c) * 3.0f);
    EXPECT_EQ(Bezier::EvaluateAcceleration(s.a, s.b, s.c, s.d, 0.0f),
              (s.a - s.b * 2.0f + s.c) * 6.0f);
}

// Curvature here is v.x * w.z - v.z * w.x over the cube of the horizontal speed, with v the
// velocity and w the acceleration. Height plays no part, so a climb that runs straight gives 0. A
// turn towards +z from +x is positive, and without horizontal speed the result is 0 / 0, which is
// NaN.
TEST(BezierTest, CurvatureOfTheTopView) {
    struct Case {
        const char* what;
        Segment s;
        float t;
        float expected;  // NaN: the top view stands still
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"straight diagonal in x-z", {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}}, 0.4f, 0.0f},
        {"straight along z", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 0.9f, 0.0f},
        {"climbs while running straight", {{0, 0, 0}, {0, 1, 1}, {0, 3, 2}, {0, 6, 3}}, 0.5f, 0.0f},
        {"four equal points", {{2, 1, 2}, {2, 1, 2}, {2, 1, 2}, {2, 1, 2}}, 0.5f, nan},
        // On the axis itself every x and z term is an exact 0. Off the axis the expanded
        // coefficients leave a rounding residue inside the segment, so only the ends are NaN.
        {"up the y axis, start", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, 0.0f, nan},
        {"up the y axis, inside", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, 0.7f, nan},
        {"up the y axis, end", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, 1.0f, nan},
        {"vertical beside the axis, start",
         {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}},
         0.0f,
         nan},
        // v = (3, 0, 0), w = (-6, 0, 6): 18 / 27 at the start.
        {"turning from +x towards +z",
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}},
         0.0f,
         18.0f / std::pow(9.0f, 1.5f)},
        {"turning from +x towards -z",
         {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {1, 0, -2}},
         0.0f,
         -18.0f / std::pow(9.0f, 1.5f)},
    };
    for (const Case& c : cases) {
        const float k = Bezier::EvaluateCurvature(c.s.a, c.s.b, c.s.c, c.s.d, c.t);
        // NaN is not equal even to itself, so EXPECT_EQ could never pass for these rows.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(k)) << c.what << ": " << k;
        } else {
            EXPECT_EQ(k, c.expected) << c.what;
        }
    }
}

TEST(PointInfoTest, KeepsTheTimeAndEvaluatesItsFractionalPart) {
    const auto& s = kAwkward;
    // The whole part of 2.25 only stays in Time; the curve is evaluated at 0.25. Both numbers are
    // exact in binary, so the fraction carries no rounding error and the results can be compared
    // exactly.
    const PointInfo p(s.a, s.b, s.c, s.d, 2.25f, false);
    EXPECT_EQ(p.Time, 2.25f);
    EXPECT_EQ(p.Position, Bezier::EvaluateSpace(s.a, s.b, s.c, s.d, 0.25f));
    EXPECT_EQ(p.Velocity, Bezier::EvaluateVelocity(s.a, s.b, s.c, s.d, 0.25f));
    EXPECT_EQ(p.Acceleration, Bezier::EvaluateAcceleration(s.a, s.b, s.c, s.d, 0.25f));
    EXPECT_EQ(p.Curvature, Bezier::EvaluateCurvature(s.a, s.b, s.c, s.d, 0.25f));
    EXPECT_FALSE(p.Enabled);
}

TEST(PointInfoTest, WholeNumberTimeLandsOnTheStartAnchor) {
    const auto& s = kAwkward;
    // A whole number has the fraction 0, so it gives the start anchor `a` and never the end `d`.
    // Reaching the end of a segment therefore takes the next segment's points.
    for (float t : {3.0f, 4.0f}) {
        const PointInfo p(s.a, s.b, s.c, s.d, t, true);
        EXPECT_EQ(p.Time, t);
        EXPECT_EQ(p.Position, s.a) << t;
        EXPECT_EQ(p.Velocity, Bezier::EvaluateVelocity(s.a, s.b, s.c, s.d, 0.0f)) << t;
        EXPECT_TRUE(p.Enabled);
    }
}

}  // namespace
