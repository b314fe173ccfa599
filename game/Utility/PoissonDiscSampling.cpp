/*
 * Grows a set of points by drawing candidates around a random spawn point and keeping the first
 * one that IsValid accepts. Each accepted point joins the output, the spawn list and the grid
 * together; the grid lets IsValid find neighbours without a scan of the output. A spawn point that
 * uses up its tries is dropped, and the run ends when none are left.
 */
#include "game/Utility/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

std::vector<engine::Vec2> PoissonDiscSampling::GeneratePoints(float radius,
                                                              engine::Vec2 sampleRegionSize,
                                                              int numSamplesBeforeRejection,
                                                              engine::Random& random) {
    // A cell's diagonal equals radius, so two points at least radius apart cannot share a cell and
    // one index per cell is enough. A radius of 10 gives cells of about 7.07.
    const float cellSize = radius / std::numbers::sqrt2_v<float>;
    Grid grid;
    grid.columns = std::max(0, static_cast<int>(std::ceil(sampleRegionSize.x / cellSize)));
    grid.rows = std::max(0, static_cast<int>(std::ceil(sampleRegionSize.y / cellSize)));
    grid.cells.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows),
                      0);
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec2> spawnPoints{sampleRegionSize * 0.5f};
    while (!spawnPoints.empty()) {
        const int spawnIndex = random.Range(0, static_cast<int>(spawnPoints.size()));
        const engine::Vec2 centre = spawnPoints[static_cast<std::size_t>(spawnIndex)];
        bool accepted = false;
        for (int i = 0; i < numSamplesBeforeRejection; ++i) {
            const float angle = random.Value() * std::numbers::pi_v<float> * 2.0f;
            // A shorter distance would be too close to the centre when that is itself a point.
            const float distance = random.Range(radius, 2.0f * radius);
            const engine::Vec2 candidate(centre.x + std::sin(angle) * distance,
                                         centre.y + std::cos(angle) * distance);
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
                points.push_back(candidate);
                spawnPoints.push_back(candidate);
                // Stores the count after the push, which is the 1-based index; 0 stays free to
                // mean empty.
                grid.at(Grid::CellOf(candidate.x, cellSize, grid.columns),
                        Grid::CellOf(candidate.y, cellSize, grid.rows)) =
                    static_cast<int>(points.size());
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            spawnPoints.erase(spawnPoints.begin() + spawnIndex);
        }
    }
    return points;
}

bool PoissonDiscSampling::IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize,
                                  float cellSize, float radius,
                                  const std::vector<engine::Vec2>& points, Grid& grid) {
    // Tested first, since CellOf expects a point inside the region.
    if (candidate.x < 0.0f || candidate.x >= sampleRegionSize.x || candidate.y < 0.0f ||
        candidate.y >= sampleRegionSize.y) {
        return false;
    }
    const int cellX = Grid::CellOf(candidate.x, cellSize, grid.columns);
    const int cellY = Grid::CellOf(candidate.y, cellSize, grid.rows);
    // A point three cells off has two whole cells between, at least 1.41 radius, so two cells each
    // way suffice.
    const int startX = std::max(0, cellX - 2), endX = std::min(cellX + 2, grid.columns - 1);
    const int startY = std::max(0, cellY - 2), endY = std::min(cellY + 2, grid.rows - 1);
    for (int x = startX; x <= endX; ++x) {
        for (int y = startY; y <= endY; ++y) {
            const int index = grid.at(x, y) - 1;
            if (index < 0) {
                continue;
            }
            const engine::Vec2 offset = candidate - points[static_cast<std::size_t>(index)];
            if (offset.x * offset.x + offset.y * offset.y < radius * radius) {
                return false;
            }
        }
    }
    return true;
}
