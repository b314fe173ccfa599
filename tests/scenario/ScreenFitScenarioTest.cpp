#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/SessionRig.h"

namespace {

// The window and the page build the scene first and report their real size with their first
// frame; the game's view has to fit that size, not the one the scene was built at.
TEST(ScreenFit, TheGamesViewFitsTheScreenReportedAfterTheStart) {
    // columns: screen width, height, expected vertical field of view
    struct Case {
        int width;
        int height;
        float vertical;
    } cases[] = {
        {1080, 2340, 70.26f},  // a 9:19.5 phone
        {1080, 1440, 46.83f},  // a 3:4 tablet
        {1080, 1920, 60.0f},   // 9:16
    };
    for (const Case& c : cases) {
        SessionRig rig;
        ASSERT_TRUE(rig.started);
        rig.session.world().input().SetScreenSize(c.width, c.height);
        rig.Frames(2);
        const engine::Camera* camera = engine::Camera::Main(rig.session.world());
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->fieldOfView, c.vertical, 0.01f) << c.width << "x" << c.height;
    }
}

}  // namespace
