#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/Composition/GameSession.h"
#include "support/OffscreenSession.h"
#include "support/ShippedLevels.h"
#include "tools/AutoPilot.h"

namespace {

// The real game played by the built-in player and drawn offscreen, so a moment of the run can
// be looked at with its effects and again with them hidden.
class EffectsPicture : public OffscreenSession {
public:
    EffectsPicture()
        : OffscreenSession(OffscreenSession::kSmallWidth, OffscreenSession::kSmallHeight,
                           ShippedLevelDir()) {
        if (ok) {
            session.world().AddSystem<AutoPilot>(session.assets(), session.player());
        }
    }

    // Plays until `happened` is set (at most `limit` frames), then `after` frames more. The
    // drawing starts only at the moment, which keeps the software renderer's work small.
    bool PlayUntil(const bool& happened, int limit, int after) {
        for (int i = 0; i < limit && !happened; ++i) {
            session.Frame(OffscreenSession::kFrameSeconds);
        }
        renderer = &session.world().AddSystem<engine::Renderer>();
        for (int i = 0; i < after; ++i) {
            session.Frame(OffscreenSession::kFrameSeconds);
        }
        return happened;
    }

    // Draws the current moment again without advancing it.
    std::vector<std::uint8_t> Draw() {
        renderer->OnRender(session.world());
        std::vector<std::uint8_t> rgba;
        context.ReadPixels(rgba);
        return rgba;
    }

    engine::Renderer* renderer = nullptr;
};

// Pixels whose colour moved by more than a faint change.
int ChangedPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int changed = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int d =
            std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        changed += d > 24 ? 1 : 0;
    }
    return changed;
}

TEST(EffectsPicture, EveryMomentShowsItsEffectAndHidingTheEffectTakesItAway) {
    struct Case {
        const char* name;  // also the picture's file name
        // Wires the flag that marks the moment.
        std::function<void(GameAssets&, bool&)> watch;
        int frameLimit;
        int framesAfter;  // so the effect has spread
        // The particle systems that make the effect.
        std::function<std::vector<engine::ParticleSystem*>(EffectsComposition&)> effect;
        int fewestChanged;
    };
    const std::vector<Case> cases = {
        {"effect_knock",
         [](GameAssets& a, bool& seen) {
             a.onKnockAt.Register([&seen](engine::Vec3) { seen = true; });
         },
         600, 4, [](EffectsComposition& e) { return std::vector{e.sparks}; }, 60},
        {"effect_join",
         [](GameAssets& a, bool& seen) { a.onCrowdGrew.Register([&seen](int) { seen = true; }); },
         600, 6,
         [](EffectsComposition& e) {
             return std::vector{e.joinPop, e.joinRing};
         },
         120},
        {"effect_evolution",
         [](GameAssets& a, bool& seen) {
             a.onEvolutionIndexChanged.Register([&seen](int stage) { seen = seen || stage > 0; });
         },
         900, 8, [](EffectsComposition& e) { return std::vector{e.evolution}; }, 200},
        {"effect_win",
         [](GameAssets& a, bool& seen) { a.onLevelWin.Register([&seen] { seen = true; }); }, 2400,
         45,
         [](EffectsComposition& e) {
             return std::vector{e.confettiWarm, e.confettiCool, e.bossBurst};
         },
         300},
    };
    for (const Case& c : cases) {
        EffectsPicture picture;
        ASSERT_TRUE(picture.ok) << picture.failure;
        bool seen = false;
        c.watch(picture.session.assets(), seen);
        ASSERT_TRUE(picture.PlayUntil(seen, c.frameLimit, c.framesAfter)) << c.name;
        std::vector<engine::ParticleSystem*> systems = c.effect(picture.session.effects());
        std::size_t live = 0;
        for (const engine::ParticleSystem* system : systems) {
            live += system->particleCount();
        }
        EXPECT_GT(live, 0u) << c.name << ": the effect has particles alive";
        std::vector<std::uint8_t> shown = picture.Draw();
        std::string error;
        EXPECT_TRUE(picture.context.WritePng(::testing::TempDir() + "/" + c.name + ".png", error))
            << error;
        for (engine::ParticleSystem* system : systems) {
            system->setEnabled(false);
        }
        std::vector<std::uint8_t> hidden = picture.Draw();
        EXPECT_GT(ChangedPixels(shown, hidden), c.fewestChanged)
            << c.name << ": the effect is plainly visible";
        EXPECT_EQ(ChangedPixels(hidden, picture.Draw()), 0) << c.name << ": drawing is repeatable";
    }
}

// The win's confetti falls through the top of the end camera's view, where the "N vs M" banner
// stands: none of it may show on the banner.
TEST(EffectsPicture, TheWinsConfettiLeavesTheStrengthBannerClear) {
    EffectsPicture picture;
    ASSERT_TRUE(picture.ok) << picture.failure;
    bool won = false;
    picture.session.assets().onLevelWin.Register([&won] { won = true; });
    ASSERT_TRUE(picture.PlayUntil(won, 2400, 45));
    EffectsComposition& effects = picture.session.effects();
    ASSERT_GT(effects.confettiWarm->particleCount() + effects.confettiCool->particleCount(), 0u);
    const engine::Scenode& banner = picture.session.finale().strength->node();
    ASSERT_TRUE(banner.activeInHierarchy());
    const engine::ScreenRect rect = banner.GetComponent<engine::RectTransform>()->ScreenRectOn(
        OffscreenSession::kSmallWidth, OffscreenSession::kSmallHeight);
    // The picture's rows run from the top; the interface counts from the bottom.
    auto bannerPixels = [&](const std::vector<std::uint8_t>& rgba) {
        std::vector<std::uint8_t> inside;
        const int top = OffscreenSession::kSmallHeight - static_cast<int>(rect.y + rect.height);
        for (int row = std::max(top, 0);
             row < std::min(top + static_cast<int>(rect.height), OffscreenSession::kSmallHeight);
             ++row) {
            for (int column = std::max(static_cast<int>(rect.x), 0);
                 column <
                 std::min(static_cast<int>(rect.x + rect.width), OffscreenSession::kSmallWidth);
                 ++column) {
                const std::size_t at =
                    (static_cast<std::size_t>(row) * OffscreenSession::kSmallWidth + column) * 4;
                inside.insert(inside.end(), rgba.begin() + at, rgba.begin() + at + 4);
            }
        }
        return inside;
    };
    const std::vector<std::uint8_t> withConfetti = bannerPixels(picture.Draw());
    ASSERT_GT(withConfetti.size(), 1000u) << "the banner is on the picture";
    // The whole picture changes when the confetti goes, so the confetti is in this view.
    const std::vector<std::uint8_t> everything = picture.Draw();
    effects.confettiWarm->setEnabled(false);
    effects.confettiCool->setEnabled(false);
    EXPECT_GT(ChangedPixels(everything, picture.Draw()), 100) << "the confetti is in view";
    EXPECT_EQ(ChangedPixels(withConfetti, bannerPixels(picture.Draw())), 0)
        << "confetti shows on the banner";
}

}  // namespace
