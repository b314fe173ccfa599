#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/LevelFiles/LevelLibrary.h"
#include "game/LevelFiles/LevelRoadCheck.h"
#include "game/TrackBuilder/BuiltRoad.h"
#include "support/TempDir.h"

namespace {

using engine::Vec3;
using nlohmann::json;

// The first JSON block of docs/levels.md that is a level (it has a name).
json DocumentedLevel() {
    std::ifstream in(std::filesystem::path(GAMBIT_TEST_DIR) / ".." / "docs" / "levels.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::string open = "```json\n";
    for (std::size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        const json block = json::parse(doc.substr(start, doc.find("```", start) - start));
        if (block.contains("name")) {
            return block;
        }
    }
    ADD_FAILURE() << "docs/levels.md shows no level";
    return json::object();
}

LevelData LoadOne(const TempDir& dir, const json& level) {
    std::ofstream(dir / "levels.json") << R"({"levels": ["example.json"]})";
    std::ofstream(dir / "example.json") << level.dump();
    LevelLibrary library;
    std::vector<std::string> problems;
    EXPECT_TRUE(library.Load(dir.path(), problems)) << (problems.empty() ? "" : problems.front());
    return library.levels().empty() ? LevelData{} : library.levels().front();
}

// How far the track's direction turns across an inner anchor, in radians: 0 where the control
// points on both sides lie on one line through it.
float KinkAt(const Brevane::TrackBuilder::Track& track, int anchor) {
    const Vec3 in = (track[anchor] - track[anchor - 1]).Normalized();
    const Vec3 out = (track[anchor + 1] - track[anchor]).Normalized();
    return std::acos(std::clamp(Vec3::Dot(in, out), -1.0f, 1.0f));
}

// A file written from the docs, its control points no more than placeholders and the flag on,
// makes a road without kinks that carries its pieces; any placeholders make the same track.
TEST(LevelDocsExample, BuildsASmoothRoadFromItsAnchors) {
    json documented = DocumentedLevel();
    ASSERT_TRUE(documented["track"].value("autoControlPoints", false));
    TempDir dir;
    const LevelData level = LoadOne(dir, documented);
    ASSERT_TRUE(level.track.has_value());
    for (int anchor = 3; anchor + 1 < level.track->PointCount(); anchor += 3) {
        EXPECT_LT(KinkAt(*level.track, anchor), 1e-3f) << "at anchor " << anchor / 3;
    }
    EXPECT_EQ(LevelRoadCheck::Problems(level), std::vector<std::string>{});
    EXPECT_FALSE(Brevane::TrackBuilder::BuiltRoad::Of(*level.track, level.surface).FindOverlap());

    json placeholders = documented;
    json& points = placeholders["track"]["points"];
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % 3 != 0) {
            points[i] = json::array({0, 0, 0});
        }
    }
    TempDir other;
    EXPECT_EQ(LoadOne(other, placeholders).track->Points(), level.track->Points());
}

}  // namespace
