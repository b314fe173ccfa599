#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/LevelFiles/TrackSerializer.h"
#include "game/TrackBuilder/TrackBuilderSettings.h"
#include "game/TrackBuilder/TrackSurface.h"
#include "tests/engine/render/RenderTestContext.h"

using Brevane::TrackBuilder::MaterialViz;
using Brevane::TrackBuilder::TrackBuilderSettings;
using Brevane::TrackBuilder::TrackSurface;

namespace {

// The first level's track seen from behind the start, as the game's camera sees it, drawn on
// a warm sky so that the cool road stands out.
class TrackSurfaceRenderTest : public engine::test::RenderTestContext {
protected:
    static constexpr engine::Color kSky{0.9f, 0.35f, 0.1f, 1.0f};

    void SetUp() override {
        RenderTestContext::SetUp();
        if (IsSkipped()) {
            return;
        }
        camera->backgroundColor = kSky;
        camera->node().transform().setPosition({0, 3.5f, -5});
        camera->node().transform().LookAt({0, 0, 8});
    }

    // Draws the level's surface made with `settings` and returns the frame.
    std::vector<std::uint8_t> DrawLevelOne(const TrackBuilderSettings& settings) {
        const auto read = TrackSerializer::LoadLevelFile(GAMBIT_ASSET_DIR "/levels/level_01.json");
        EXPECT_TRUE(read) << read.error;
        const TrackSurface surface = TrackSurface::Generate(*read.track, settings);
        engine::Scenode& trackNode = world->CreateNode("Track");
        surface.AddTo(trackNode);
        Draw();
        world->DestroyImmediate(trackNode);
        return pixels;
    }

    // Share of the lower half's pixels that pass `test`.
    template <class Test>
    double LowerHalfShare(Test test) const {
        int passing = 0, total = 0;
        for (int y = height / 2; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                passing += test(x, y) ? 1 : 0;
                ++total;
            }
        }
        return static_cast<double>(passing) / total;
    }
};

TEST_F(TrackSurfaceRenderTest, RoadCoversMostOfTheLowerScreen) {
    DrawLevelOne({});
    // The road's grey-blue shows where the sky would be orange.
    const double road = LowerHalfShare([this](int x, int y) {
        const auto p = PixelAt(x, y);
        return p.b > p.r && !Near(p, kSky, 20);
    });
    EXPECT_GT(road, 0.4) << "road share of the lower half";
    // The upper corners look past the road at the sky.
    EXPECT_TRUE(Near(PixelAt(0, 0), kSky)) << PixelAt(0, 0);
    EXPECT_TRUE(Near(PixelAt(width - 1, 0), kSky)) << PixelAt(width - 1, 0);
}

TEST_F(TrackSurfaceRenderTest, DebugViewsLookDifferentFromTheRoad) {
    const std::vector<std::uint8_t> plain = DrawLevelOne({});
    for (MaterialViz viz : {MaterialViz::UV, MaterialViz::Normal, MaterialViz::Checker}) {
        SCOPED_TRACE(static_cast<int>(viz));
        TrackBuilderSettings settings;
        // The debug views apply to outlines given by the level, not to the built-in road.
        settings.Profiles = {std::make_shared<Brevane::TrackBuilder::ProfileShape>(
            Brevane::TrackBuilder::ProfileShape::Road())};
        settings.Visualization = viz;
        const std::vector<std::uint8_t> debug = DrawLevelOne(settings);
        const double changed = LowerHalfShare([&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            int difference = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                difference += std::abs(static_cast<int>(plain[i + c]) - debug[i + c]);
            }
            return difference > 30;
        });
        EXPECT_GT(changed, 0.3) << "share of the lower half that changed";
    }
}

}  // namespace
