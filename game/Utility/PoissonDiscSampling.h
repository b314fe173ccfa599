#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Random;
}

// Scatters points over the rectangle from (0, 0) (included) to `sampleRegionSize` (excluded)
// so that no two are closer than `radius`, growing outward from the centre, which is a spawn
// point only and never itself an output. A background grid of cells too small for two points
// makes each neighbour test look at 5 x 5 cells instead of every point.
class PoissonDiscSampling {
public:
    static std::vector<engine::Vec2> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                    int numSamplesBeforeRejection,
                                                    engine::Random& random);

private:
    struct Grid {
        int columns = 0;
        int rows = 0;
        std::vector<int> cells;  // 0 empty, else the 1-based index of the point in it
        int& at(int x, int y) { return cells[static_cast<std::size_t>(y * columns + x)]; }
        // The cell of a point inside the region; rounding never pushes it past the last one.
        static int CellOf(float coordinate, float cellSize, int count) {
            return std::min(static_cast<int>(coordinate / cellSize), count - 1);
        }
    };

    static bool IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize, float cellSize,
                        float radius, const std::vector<engine::Vec2>& points, Grid& grid);
};
