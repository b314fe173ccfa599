#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/Text.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/SessionRig.h"
#include "tools/AutoPilot.h"

namespace {

// The interface's capitals are this share of its font size; a label's size is its capitals'.
constexpr float kCapitalShare = 0.72f;

// Where a label of the world stands on the screen and how tall its letters are there.
struct OnScreen {
    engine::Vec2 centre;
    float letterPixels = 0.0f;
};

OnScreen Place(const engine::WorldLabel& label, const engine::Camera& camera) {
    const engine::ScreenProjection view(camera);
    const engine::Vec3 at = view.Project(label.anchor());
    return {{at.x, at.y}, label.size * view.PixelsPerUnitAt(at.z)};
}

// The "+1" of a level gained reads at a glance in the run: as large as the player's number,
// outlined, opaque for most of its short life, and rising just over the piece's number rather than
// drifting off it, frame after frame as the piece runs and the camera follows.
TEST(LevelGain, ThePlusOneRisesJustOverThePlayersNumberBoldAndOpaque) {
    SessionRig rig;
    ASSERT_TRUE(rig.started);
    GameSession& session = rig.session;
    session.world().AddSystem<AutoPilot>(session.assets(), session.player());
    engine::Scenode& layer = *session.interface().popupLayer;
    ASSERT_GT(rig.FramesUntil([&] { return layer.childCount() > 0; }, 900), 0)
        << "the built-in player knocks an enemy away";
    engine::Ref<engine::Scenode> popup = layer.GetChild(0);
    const engine::Camera& camera = *engine::Camera::Main(session.world());
    const float scale = layer.GetComponentInParent<engine::Canvas>()->ScaleFor(SessionRig::kWidth,
                                                                               SessionRig::kHeight);
    const engine::WorldLabel* number = nullptr;
    for (const engine::Scenode* anchor : session.player().labelAnchors) {
        if (anchor->activeInHierarchy()) {
            number = anchor->GetComponent<engine::WorldLabel>();
        }
    }
    ASSERT_NE(number, nullptr);
    int frames = 0, opaqueFrames = 0;
    for (; popup && frames < 120; ++frames) {
        const engine::Text& text = *popup->GetComponent<engine::Text>();
        const engine::ScreenRect rect = popup->GetComponent<engine::RectTransform>()->ScreenRectOn(
            SessionRig::kWidth, SessionRig::kHeight);
        const OnScreen mine = Place(*number, camera);
        const engine::Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        SCOPED_TRACE("frame " + std::to_string(frames) + " of the popup");
        EXPECT_GE(kCapitalShare * text.fontSize * scale, mine.letterPixels)
            << "as large as the number";
        EXPECT_GT(text.outlineWidth * scale, 1.0f) << "outlined";
        EXPECT_LT(std::fabs(centre.x - mine.centre.x), SessionRig::kWidth * 0.03f)
            << "over the number, not beside it";
        EXPECT_GT(centre.y, mine.centre.y + mine.letterPixels * 0.5f) << "above the number";
        EXPECT_LT(centre.y, mine.centre.y + SessionRig::kHeight * 0.12f) << "still by the piece";
        opaqueFrames += text.color.a >= 0.9f ? 1 : 0;
        rig.Frames(1);
    }
    ASSERT_FALSE(popup) << "it is gone when its time is up";
    EXPECT_GE(opaqueFrames, frames * 6 / 10) << "opaque for most of its life";
}

}  // namespace
