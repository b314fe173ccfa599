/*
 * Runs level 1 in an offscreen session, reads one frame back as raw pixels and judges it by
 * colour. LevelPicture does the running and reading in its constructor; afterwards its methods
 * only look at the stored bytes, so ok has to be checked before any of them is used. One test
 * projects world positions to pixels and expects road, player and enemy colours there. The other
 * draws the level twice, once with a changed copy of its file, and counts the pixels that differ.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/Composition/GameSession.h"
#include "game/Gameplay/EnemyManager.h"
#include "support/OffscreenSession.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

namespace {

struct Pixel {
    int r, g, b;
};

// Level 1 as the game shows it after its first second, read back from an offscreen frame.
class LevelPicture : public OffscreenSession {
public:
    explicit LevelPicture(const std::filesystem::path& levelDir)
        : OffscreenSession(OffscreenSession::kSmallWidth, OffscreenSession::kSmallHeight,
                           levelDir) {
        // A session that failed to start leaves rgba empty, and At would then read past its end;
        // the tests therefore assert ok first.
        if (!ok) {
            return;
        }
        // The renderer joins the world before the frames run, so that there is a drawn frame to
        // read back.
        session.world().AddSystem<engine::Renderer>();
        for (int i = 0; i < 60; ++i) {
            session.Frame(1.0f / 60.0f);
        }
        context.ReadPixels(rgba);
    }

    Pixel At(int x, int yFromTop) const {
        // Four bytes a pixel, rows from the top, the fourth byte dropped. Nothing checks the
        // range, so x and yFromTop must lie within the small picture.
        std::size_t i =
            (static_cast<std::size_t>(yFromTop) * OffscreenSession::kSmallWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Share of the pixels of a rectangle (from the top) for which `is` holds.
    template <class Pred>
    double Share(int x0, int y0, int x1, int y1, Pred is) const {
        // The right and bottom edges are left out: px - 4 to px + 4 covers 8 columns, not 9. The
        // rectangle must hold at least one pixel, or the division has nothing to divide by.
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++all) {
                hits += is(At(x, y)) ? 1 : 0;
            }
        }
        return static_cast<double>(hits) / static_cast<double>(all);
    }
    // Where a world point lands on the picture, y from the top.
    std::pair<int, int> OnScreen(const engine::Vec3& world) const {
        // In a const method the inherited session is const as well; the cast is there only to
        // reach the world for the camera lookup.
        engine::Camera* camera = engine::Camera::Main(const_cast<GameSession&>(session).world());
        engine::Vec3 p = camera->WorldToScreenPoint(world);
        // The projection counts y from the bottom and the picture from the top, so a projected y
        // of 0 becomes the last row, kSmallHeight - 1.
        return {static_cast<int>(p.x), OffscreenSession::kSmallHeight - 1 - static_cast<int>(p.y)};
    }

    std::vector<std::uint8_t> rgba;
};

// The road: grey with a blue cast, neither sky nor a piece.
bool IsRoad(Pixel p) {
    // A pixel of (90, 100, 120) passes with a spread of 30; (120, 110, 90) has the same spread but
    // fails, its blue being below its red.
    int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    return spread < 60 && p.b >= p.r && p.r > 50 && p.r < 200;
}
// Red has to be more than twice the others: (150, 60, 50) passes, as both are under 75.
bool IsEnemyRed(Pixel p) {
    return p.r > 120 && p.g < p.r / 2 && p.b < p.r / 2;
}
bool IsPlayerIvory(Pixel p) {
    return p.r > 190 && p.g > 180 && p.b > 160;
}

TEST(LevelPicture, LevelOneShowsItsRoadAndThePiecesWhereTheyStand) {
    LevelPicture picture(ShippedLevelDir());
    ASSERT_TRUE(picture.ok) << picture.failure;
    EXPECT_GT(picture.Share(0, OffscreenSession::kSmallHeight / 2, OffscreenSession::kSmallWidth,
                            OffscreenSession::kSmallHeight, IsRoad),
              0.25)
        << "the road should fill much of the lower screen";

    auto [px, py] = picture.OnScreen(picture.session.player().piece->transform().position() +
                                     engine::Vec3{0, 0.5f, 0});
    // The square is 8 by 8, so more than 32 of its 64 pixels must be ivory.
    EXPECT_GT(picture.Share(px - 4, py - 4, px + 4, py + 4, IsPlayerIvory), 0.5)
        << "the player's piece at " << px << "," << py;

    std::vector<EnemyManager*> enemies;
    picture.session.assets().currentLevelObject.Value()->GetComponentsInChildren(enemies);
    ASSERT_FALSE(enemies.empty());
    auto [ex, ey] =
        picture.OnScreen(enemies.front()->transform().position() + engine::Vec3{0, 0.4f, 0});
    // The enemy gets a smaller square, 5 by 5 around the point, and at least 8 of its 25 pixels
    // must be red.
    EXPECT_GT(picture.Share(ex - 2, ey - 2, ex + 3, ey + 3, IsEnemyRed), 0.3)
        << "the nearest enemy at " << ex << "," << ey;

    std::string error;
    EXPECT_TRUE(picture.context.WritePng(::testing::TempDir() + "/level1.png", error)) << error;
}

TEST(LevelPicture, ADebugMaterialChangesTheRoadsLook) {
    TempDir variant;
    // The variant is a full copy of the level folder, so the shipped files stay as they are.
    for (const auto& entry : std::filesystem::directory_iterator(ShippedLevelDir())) {
        std::filesystem::copy(entry.path(), variant / entry.path().filename().string());
    }
    std::ifstream in(variant / "level_01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    in.close();
    // The debug views show on profiles; the built-in road is named as one.
    level["trackBuilder"] = {{"visualization", "Checker"}, {"profiles", {"road"}}};
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the second session loads it.
    std::ofstream(variant / "level_01.json") << level.dump();

    LevelPicture plain(ShippedLevelDir());
    ASSERT_TRUE(plain.ok) << plain.failure;
    std::vector<std::uint8_t> plainPixels = plain.rgba;
    LevelPicture checker(variant.path());
    ASSERT_TRUE(checker.ok) << checker.failure;
    long differing = 0;
    for (int y = OffscreenSession::kSmallHeight / 2; y < OffscreenSession::kSmallHeight; ++y) {
        for (int x = 0; x < OffscreenSession::kSmallWidth; ++x) {
            Pixel a = plain.At(x, y), b = checker.At(x, y);
            // The three channel differences are added up: 25 + 20 + 20 = 65 counts as a change, 20
            // in each channel makes 60 and does not.
            differing += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60);
        }
    }
    std::string error;
    checker.context.WritePng(::testing::TempDir() + "/level1-checker.png", error);
    // A twentieth of the whole picture is a tenth of the lower half, the only part compared.
    EXPECT_GT(differing, OffscreenSession::kSmallWidth * OffscreenSession::kSmallHeight / 20)
        << "the checker should show on the road";
}

}  // namespace
