/*
 * Raises two game events by hand in a running session and checks that either one adds one sound
 * and one haptic and moves the camera. A new rig for each case keeps the effects of one event out
 * of the other's readings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "game/Camera/CameraShake.h"
#include "support/SessionRig.h"
#include "support/VibrationLines.h"

namespace {

TEST(FeedbackScenario, AKnockByAMemberAndALostMemberAreHeardFeltAndSeen) {
    struct Case {
        const char* what;
        // A function rather than a reference, because the assets that own the channel exist only
        // once the case has built its rig.
        engine::EventChannel<>& (*channel)(GameAssets&);
    };
    const Case cases[] = {
        {"a member knocks an enemy away", [](GameAssets & a) -> auto& {return a.onCrowdHitEnemy;
}
}  // namespace
, {"a member falls off", [](GameAssets& a) -> auto& {return a.onMemberLost;
}
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionRig rig;
    ASSERT_TRUE(rig.started);
    auto& mixer = rig.session.world().AddSystem<engine::AudioMixer>();
    rig.Frames(3);
    rig.TapField();
    rig.Frames(10);
    engine::Scenode& camera = rig.session.world().FindFirst<CameraShake>()->node();
    const engine::Vec3 rest = camera.transform().localPosition();
    const std::size_t voices = mixer.PlayingCount();
    // Opened right before the raise, so vibrations from the tap and the frames above are not
    // counted.
    engine::Log::Capture log;

    c.channel(rig.session.assets()).Raise();
    rig.Frames(3);
    EXPECT_EQ(mixer.PlayingCount(), voices + 1) << "a sound";
    EXPECT_EQ(VibrationLines(log), 1) << "a haptic";
    EXPECT_GT((camera.transform().localPosition() - rest).Magnitude(), 1e-3f) << "a shake";
}
}

}  // namespace
