#include "game/Camera/CheckForCameraBlending.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"

namespace {

// A rig whose brain blends between two cameras; records the frames in which the checker's
// two events were raised.
struct BlendFixture {
    engine::World world;
    engine::Scenode& cameraNode = world.CreateNode("Main Camera");
    engine::Scenode& listener = world.CreateNode("listener");
    engine::CameraBrain& brain;
    engine::VirtualCamera& near;
    engine::VirtualCamera& far;
    std::vector<long> started;
    std::vector<long> finished;

    explicit BlendFixture(bool checkerFirst)
        : brain(checkerFirst ? AddCheckerThenBrain() : AddBrainThenChecker()),
          near(AddCamera("near", {0, 0, 0}, 10)),
          far(AddCamera("far", {10, 0, 0}, 5)) {
        CheckForCameraBlending::OnCameraBlendStarted.Register(
            listener, [this] { started.push_back(world.time().frameCount()); });
        CheckForCameraBlending::OnCameraBlendFinished.Register(
            listener, [this] { finished.push_back(world.time().frameCount()); });
    }
    ~BlendFixture() { world.DestroyImmediate(listener); }

    engine::CameraBrain& AddBrainThenChecker() {
        auto& added = cameraNode.AddComponent<engine::CameraBrain>();
        cameraNode.AddComponent<CheckForCameraBlending>();
        return added;
    }
    engine::CameraBrain& AddCheckerThenBrain() {
        engine::CameraBrain* added = nullptr;
        // In one build, so the checker finds the brain at creation whatever the order.
        world.Build([&] {
            cameraNode.AddComponent<CheckForCameraBlending>();
            added = &cameraNode.AddComponent<engine::CameraBrain>();
        });
        return *added;
    }
    engine::VirtualCamera& AddCamera(const char* name, const engine::Vec3& at, int priority) {
        engine::Scenode& node = world.CreateNode(name);
        node.transform().setPosition(at);
        auto& camera = node.AddComponent<engine::VirtualCamera>();
        camera.priority = priority;
        return camera;
    }
    // Runs frames until the brain has stopped blending; returns the frames in which it was.
    std::vector<long> FramesBlending(int limit) {
        std::vector<long> frames;
        for (int i = 0; i < limit; ++i) {
            world.Frame(0.25f);
            if (brain.IsBlending()) {
                frames.push_back(world.time().frameCount());
            }
        }
        return frames;
    }
};

TEST(CheckForCameraBlending, EachBlendRaisesOneStartAndOneFinish) {
    enum class Switch { Once, AgainMidBlend, Cut };
    // columns: the order of the two components, how the cameras switch, blends announced
    struct Case {
        bool checkerFirst;
        Switch how;
        std::size_t blends;
    } cases[] = {
        {false, Switch::Once, 1},
        {true, Switch::Once, 1},
        {false, Switch::AgainMidBlend, 1},  // a blend cut by another is one long blend
        {false, Switch::Cut, 0},            // no blend time: nothing to announce
    };
    for (const Case& c : cases) {
        BlendFixture f(c.checkerFirst);
        f.brain.blendTime = c.how == Switch::Cut ? 0.0f : 1.0f;
        f.world.Frame(0.25f);
        f.far.priority = 20;
        std::vector<long> blending = f.FramesBlending(2);
        if (c.how == Switch::AgainMidBlend) {
            f.far.priority = 0;  // back to the near camera
        }
        auto more = f.FramesBlending(10);
        blending.insert(blending.end(), more.begin(), more.end());

        ASSERT_EQ(f.started.size(), c.blends) << static_cast<int>(c.how);
        ASSERT_EQ(f.finished.size(), c.blends) << static_cast<int>(c.how);
        if (c.blends == 1) {
            ASSERT_GT(blending.size(), 2u);
            // The check reads the brain as the previous frame left it: the start comes in the
            // frame after the brain's first blending frame, the finish in the frame after the
            // brain's first frame without the blend.
            EXPECT_EQ(f.started.front(), blending.front() + 1);
            EXPECT_EQ(f.finished.front(), blending.back() + 2);
        }
    }
}

}  // namespace
