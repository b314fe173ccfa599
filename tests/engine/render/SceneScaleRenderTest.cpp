#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/ScreenRect.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/ScreenPainter.h"
#include "tests/engine/render/RenderTestContext.h"

namespace engine::test {
namespace {

// An interface of one column of pixels, at an odd column, so that drawing it at any share of
// the picture's pixels but all of them would smear it over its neighbours.
class Stripe : public ScreenPainter {
public:
    static constexpr int kColumn = 21;

    int Paint(int, int screenHeight, DefaultFont&, ScreenDrawList& list) const override {
        list.AddRect({static_cast<float>(kColumn), 0.0f, 1.0f, static_cast<float>(screenHeight)},
                     kGreen);
        return 1;
    }
};

class SceneScaleRenderTest : public RenderTestContext {
protected:
    void SetUp() override {
        RenderTestContext::SetUp();
        if (IsSkipped()) {
            return;
        }
        AddMesh("Box", Box({2, 2, 1}), {Unlit(kRed)});
        world->CreateNode("Interface").AddComponent<Stripe>();
    }

    // Pixels whose red differs from `other`'s by more than a rounding.
    int RedDifferences(const std::vector<std::uint8_t>& other) const {
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            count += std::abs(pixels[i] - other[i]) > 8 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SceneScaleRenderTest, TheWorldFillsThePictureAtAnyShareAndTheInterfaceKeepsEveryPixel) {
    Draw();
    const std::vector<std::uint8_t> everyPixel = pixels;
    const int redInMiddleColumn = [&] {
        int red = 0;
        for (int y = 0; y < height; ++y) {
            red += Near(PixelAt(width / 2, y), kRed) ? 1 : 0;
        }
        return red;
    }();
    ASSERT_GT(redInMiddleColumn, 10) << "the box shows at every pixel";

    for (float scale : {0.5f, 0.3f, 0.2f}) {
        SCOPED_TRACE(scale);
        renderer->sceneScale = scale;
        Draw();
        EXPECT_TRUE(Near(Center(), kRed)) << "the box in the middle " << Center();
        EXPECT_TRUE(Near(PixelAt(width - 2, 2), kBackground)) << PixelAt(width - 2, 2);
        EXPECT_TRUE(Near(PixelAt(1, height - 2), kBackground)) << PixelAt(1, height - 2);
        // Only a few pixels round the box's outline come out otherwise than at every pixel.
        EXPECT_LT(RedDifferences(everyPixel), width * height / 10);
        for (int y : {3, height / 2, height - 3}) {
            EXPECT_TRUE(Near(PixelAt(Stripe::kColumn, y), kGreen)) << PixelAt(Stripe::kColumn, y);
            EXPECT_LT(PixelAt(Stripe::kColumn - 1, y).g, 60) << PixelAt(Stripe::kColumn - 1, y);
            EXPECT_LT(PixelAt(Stripe::kColumn + 1, y).g, 60) << PixelAt(Stripe::kColumn + 1, y);
        }
    }
    renderer->sceneScale = 1.0f;
    Draw();
    EXPECT_EQ(RedDifferences(everyPixel), 0) << "every pixel again, as before";
}

}  // namespace
}  // namespace engine::test
