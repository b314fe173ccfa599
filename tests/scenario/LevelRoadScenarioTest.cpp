/*
 * Builds each level's scene from its templates and measures the result against the level's own
 * track. BuildLevel reduces a scene to plain points: ring centres, flat deck triangles and piece
 * positions. The test then walks the track in small steps, asking how far each sample lies from
 * the line of ring centres, and asks for each piece whether a deck triangle lies under or over it.
 * Shipped and freshly generated levels go through the same checks, sharing one Fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "game/Templates/LevelTemplates.h"
#include "game/TrackBuilder/Chord.h"
#include "game/TrackBuilder/ProfileShape.h"
#include "game/TrackBuilder/TrackPlacement.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using Brevane::TrackBuilder::Chord;
using Brevane::TrackBuilder::Track;
using engine::Vec3;

// How far the road's centre may stray from the track it is built on.
constexpr float kTolerance = 0.05f + 1e-3f;

// Members are built in the order they stand here, and each takes the ones above it: assets needs
// the registry, pieces the colours in assets, templates both. Reordering them would hand out
// references to members not yet built.
struct Fixture : WorldFixture {
    engine::AssetRegistry registry;
    GameAssets assets{registry};
    PieceTemplates pieces{assets.pieceColors};
    LevelTemplates templates{pieces, assets};
};

// What the game built of a level: the centre line of its road (the middle of every ring of
// the built-in outline), the level triangles of its deck, and where its pieces stand.
struct Built {
    std::vector<Vec3> centres;
    std::vector<std::array<Vec3, 3>> deck;
    std::vector<Vec3> pieces;
};

// Everything is copied out of the scene as values, so the result outlives the level it was taken
// from.
Built BuildLevel(Fixture& f, const LevelData& level) {
    engine::Scenode& root = f.world.Instantiate(f.templates.Make(level));
    Built built;
    const engine::Mesh& mesh = *root.Find("Track")->GetComponent<engine::MeshFilter>()->mesh();
    const int outline = Brevane::TrackBuilder::ProfileShape::Road().Count();
    const auto& v = mesh.vertices();
    // Relies on the mesh storing its vertices ring after ring. With an outline of 4 points the
    // rings start at 0, 4 and 8, and the first centre is halfway between vertices 0 and 3, the two
    // ends of the outline.
    for (std::size_t ring = 0; ring + 1 < v.size(); ring += static_cast<std::size_t>(outline)) {
        built.centres.push_back((v[ring] + v[ring + static_cast<std::size_t>(outline) - 1]) * 0.5f);
    }
    const auto& t = mesh.GetTriangles(0);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const std::array<Vec3, 3> triangle{v[t[i]], v[t[i + 1]], v[t[i + 2]]};
        // Only triangles with all three corners at height 0 count as deck, which leaves out the
        // road's sides but also means a raised road would yield no deck here. Within this loop the
        // name level is this flag and hides the parameter.
        const bool level = std::all_of(triangle.begin(), triangle.end(),
                                       [](const Vec3& p) { return std::abs(p.y) < 1e-4f; });
        // A triangle whose first two corners are the same vertex has no area, yet Inside would
        // accept any point on the endless line through it, so it must not get into the deck.
        if (level && t[i] != t[i + 1]) {
            built.deck.push_back(triangle);
        }
    }
    std::vector<EnemyManager*> enemies;
    std::vector<FriendlyManager*> friends;
    root.GetComponentsInChildren(enemies);
    root.GetComponentsInChildren(friends);
    for (const auto* e : enemies) {
        built.pieces.push_back(e->transform().position());
    }
    for (const auto* fr : friends) {
        built.pieces.push_back(fr->transform().position());
    }
    // Comes last because v and t still refer to the mesh of this scene. Removing the level at once
    // keeps the shared world from filling up with earlier levels.
    f.world.DestroyImmediate(root);
    return built;
}

// Measures to the chords between neighbouring centres rather than to the centres, so a sample
// halfway between two rings is not taken for a stray. With fewer than two centres the answer is
// infinity, which fails the tolerance check.
float DistanceToCentreLine(const std::vector<Vec3>& centres, const Vec3& p) {
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < centres.size(); ++i) {
        nearest = std::min(nearest, Chord{centres[i], centres[i + 1]}.DistanceTo(p));
    }
    return nearest;
}

// Seen from above.
bool Inside(const std::array<Vec3, 3>& t, const Vec3& p) {
    // The sign tells on which side of the edge from a to b the point lies. For an edge from (0, 0,
    // 0) to (0, 0, 10), a point at x = 1, z = 5 gives -10 and one at x = -1 gives 10; a point on
    // the edge gives 0.
    auto side = [&p](const Vec3& a, const Vec3& b) {
        return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
    };
    const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    // Both windings are accepted, since the corners may run either way round, and a point on an
    // edge counts as inside.
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

bool OnDeck(const Built& built, const Vec3& p) {
    return std::any_of(built.deck.begin(), built.deck.end(),
                       [&p](const auto& t) { return Inside(t, p); });
}

std::vector<LevelData> Load(const std::filesystem::path& dir) {
    LevelLibrary library;
    std::vector<std::string> problems;
    // EXPECT rather than ASSERT, because an ASSERT can't leave a function that returns a value.
    // The caller stops on an empty set instead.
    EXPECT_TRUE(library.Load(dir, problems)) << (problems.empty() ? "" : problems.front());
    return library.levels();
}

// The road the game builds under each level follows its track, and every friend and enemy
// the game places stands on its deck: the shipped set and a few sets the generator writes.
TEST(LevelRoad, FollowsTheTrackAndCarriesEveryPiece) {
    TempDir generated;
    std::string error;
    ASSERT_TRUE(LevelFileWriter::GenerateSet(6, 11, generated.path(), error)) << error;
    struct Set {
        const char* name;
        std::filesystem::path dir;
    };
    const Set sets[] = {{"shipped", std::filesystem::path(GAMBIT_ASSET_DIR) / "levels"},
                        {"generated", generated.path()}};
    Fixture f;
    for (const Set& set : sets) {
        const std::vector<LevelData> levels = Load(set.dir);
        ASSERT_FALSE(levels.empty()) << set.name;
        for (const LevelData& level : levels) {
            SCOPED_TRACE(std::string(set.name) + " " + level.file);
            const Built built = BuildLevel(f, level);
            // The level is const, so the evaluation below works on a copy of its track.
            Track measured = *level.track;
            measured.EvaluateParameters(LevelData::kPlacementResolution, true);
            // The last ring stands on the track's last sample, one step short of its end.
            const float roadEnd = measured.GetDistanceFromTime(
                static_cast<float>(measured.SegmentCount()) -
                1.0f / static_cast<float>(level.surface.EvaluationResoluton));
            float worst = 0.0f;
            float worstAt = 0.0f;
            // Keeps only the worst sample, so a bad level gives one message with the place to look
            // at instead of one for every quarter unit.
            for (float d = 0.0f; d <= roadEnd; d += 0.25f) {
                const float off = DistanceToCentreLine(built.centres,
                                                       TrackPlacement::At(measured, d, 0).position);
                if (off > worst) {
                    worst = off;
                    worstAt = d;
                }
            }
            EXPECT_LE(worst, kTolerance) << "the road strays most at distance " << worstAt;
            int offDeck = 0;
            for (const Vec3& p : built.pieces) {
                offDeck += OnDeck(built, p) ? 0 : 1;
            }
            EXPECT_EQ(offDeck, 0) << "of " << built.pieces.size() << " pieces";
        }
    }
}

}  // namespace
