/*
 * Checks the points that PoissonDiscSampling spreads over a rectangle: their number, their bounds
 * and their distances, the inputs that give none, and repeatability. Random numbers come from a
 * generator passed in, so a fixed seed fixes the result.
 */
#include "game/Utility/PoissonDiscSampling.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(PoissonDiscSampling, PointsFillTheRegionPairwiseAtLeastTheRadiusApart) {
    struct Case {
        float radius;
        engine::Vec2 region;
        std::size_t atLeast;  // a loose packing still places this many
    };
    const Case cases[] = {{1.0f, {10, 10}, 30}, {0.5f, {4, 12}, 60}, {2.0f, {30, 3}, 10}};
    for (const Case& c : cases) {
        engine::Random random(7);
        const auto points = PoissonDiscSampling::GeneratePoints(c.radius, c.region, 30, random);
        EXPECT_GE(points.size(), c.atLeast) << c.radius;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const engine::Vec2 p = points[i];
            // The lower borders belong to the region, the upper ones do not.
            EXPECT_TRUE(p.x >= 0.0f && p.x < c.region.x && p.y >= 0.0f && p.y < c.region.y);
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                // The small slack is for rounding in the distance. Starting j after i tests each
                // pair once.
                EXPECT_GE(engine::Vec2::Distance(p, points[j]), c.radius * (1.0f - 1e-5f));
            }
        }
    }
}

TEST(PoissonDiscSampling, NoTriesOrARegionInsideTheRadiusGiveNoPoints) {
    engine::Random random(3);
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1.0f, {10, 10}, 0, random).empty());
    // A negative number of tries is treated like zero.
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1.0f, {10, 10}, -2, random).empty());
    // Every candidate lies at least the radius from the centre, so outside.
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(2.0f, {1.5f, 1.5f}, 30, random).empty());
}

TEST(PoissonDiscSampling, TheSameSeedGivesTheSamePoints) {
    // Two generators, because a single one would carry on its sequence in the second call and give
    // other points.
    engine::Random a(11), b(11);
    EXPECT_EQ(PoissonDiscSampling::GeneratePoints(1.0f, {8, 8}, 20, a),
              PoissonDiscSampling::GeneratePoints(1.0f, {8, 8}, 20, b));
}

}  // namespace
