#include "engine/platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/sdl/GlesScreenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(SdlPlatformTest, WindowDrawsTheSceneAtItsSizeAndHandsTheSizeToInput) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        // Without a display SDL's own offscreen driver still gives a window and a context.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // The window lives as long as the test program: SDL unloads the GL driver with its last
    // window, and the few allocations the driver never frees would then show up under the
    // leak checker as leaks of an unknown module instead of the driver's.
    static SdlPlatform* const window = new SdlPlatform;
    SdlPlatform& platform = *window;
    std::string error;
    SdlPlatform::Options options;
    options.width = 90;
    options.height = 160;
    options.vsync = false;
    if (!platform.created() && !platform.Create(options, error)) {
        GTEST_SKIP() << "no window can be opened here: " << error;
    }
    {
        World world;
        auto& renderer = world.AddSystem<Renderer>();
        Scenode& cameraNode = world.CreateNode("Camera");
        cameraNode.setTag(Camera::kMainCameraTag);
        cameraNode.transform().setPosition({0, 0, -4});
        cameraNode.AddComponent<Camera>().backgroundColor = Color::Black();
        Scenode& box = world.CreateNode("Box");
        MeshBuilder builder;
        builder.AddBox({}, {1, 1, 1});
        box.AddComponent<MeshFilter>().setMesh(builder.Build());
        auto material = Material::Create("Unlit/Color");
        material->setColor({0, 1, 0, 1});
        box.AddComponent<MeshRenderer>().setSharedMaterial(material);

        world.input().SetScreenSize(1, 1);
        EXPECT_TRUE(platform.PumpEvents(world.input()));
        EXPECT_EQ(world.input().screenWidth(), platform.drawableWidth());
        EXPECT_EQ(world.input().screenHeight(), platform.drawableHeight());
        EXPECT_EQ(world.input().touchCount(), 0);

        world.Frame(1.0f / 60.0f);
        std::vector<std::uint8_t> rgba;
        GlesScreenshot::ReadPixels(platform.drawableWidth(), platform.drawableHeight(), rgba);
        std::size_t centre = (static_cast<std::size_t>(platform.drawableHeight() / 2) *
                                  static_cast<std::size_t>(platform.drawableWidth()) +
                              static_cast<std::size_t>(platform.drawableWidth() / 2)) *
                             4;
        EXPECT_EQ(rgba[centre + 1], 255);
        EXPECT_EQ(rgba[centre], 0);
        EXPECT_EQ(rgba[0], 0) << "the corner shows the black background";
        EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
        platform.SwapBuffers();
    }
    EXPECT_FALSE(platform.quitRequested());
}

}  // namespace
}  // namespace engine
