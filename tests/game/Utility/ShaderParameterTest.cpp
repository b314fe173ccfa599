/*
 * Checks components that write shader parameters over time or on request. The animator tests use a
 * rig that has already run its setup frame; they start a transition by name, step fixed frames and
 * watch both the material value and the list of running parameters. The setter test covers direct
 * writes and a tween. In both, a renderer's own material changes while the shared one it came from
 * keeps its value.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/Utility/MaterialFloatPropertySetter.h"
#include "game/Utility/MaterialIntPropertySetter.h"
#include "game/Utility/ShaderAnimator.h"

namespace {

struct AnimatorRig {
    engine::World world;
    engine::Scenode& node = world.CreateNode("glow");
    engine::MeshRenderer& renderer = node.AddComponent<engine::MeshRenderer>();
    // Shares the starting material with the animated renderer but is not handed to the animator,
    // so a write to the shared material would show up here.
    engine::MeshRenderer& other = world.CreateNode("other").AddComponent<engine::MeshRenderer>();
    ShaderAnimator* animator = nullptr;

    explicit AnimatorRig(float finalValue) {
        auto shared = engine::Material::Create("Unlit/Color");
        renderer.setSharedMaterial(shared);
        other.setSharedMaterial(shared);
        // The parameter is added inside Build so that it is in the list before the animator's
        // first frame sets things up.
        world.Build([&] {
            animator = &node.AddComponent<ShaderAnimator>();
            ShaderParamFloat glow;
            glow.param = "_Glow";
            glow.finalValue = finalValue;
            animator->shaderParams.push_back(glow);
        });
        world.Frame(0.25f);  // the first frame sets it up and switches it off: nothing runs
    }
    // Reads the renderer's own material, not the shared one, since that is where the animator
    // writes.
    float Value() { return renderer.material()->GetFloat("_Glow"); }
    // Frames until the parameter leaves the running list; -1 if it never does.
    int FramesToComplete(int limit) {
        for (int i = 1; i <= limit; ++i) {
            world.Frame(0.25f);
            if (animator->paramsEnabled.empty()) {
                return i;
            }
        }
        return -1;
    }
};

TEST(ShaderAnimator, ParametersClimbAtOneUnitPerSecondAndStopExactlyAtTheirEnd) {
    struct Case {
        float finalValue;
        int frames;  // of 0.25 s
        const char* note;
    };
    // At 0.25 per frame an end of 2 is reached on frame 8. With an end of -1 the value reads 1.0
    // after frame 4, and frame 5 takes it past 1 and sets it to -1.
    const Case cases[] = {
        {2.0f, 8, "two seconds from a fresh load"},
        {-1.0f, 5, "a negative end: climbs past 1, then jumps to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        AnimatorRig rig(c.finalValue);
        EXPECT_FALSE(rig.animator->enabled());
        rig.animator->StartTransition("_Glow");
        EXPECT_TRUE(rig.animator->enabled());
        rig.world.Frame(0.25f);
        EXPECT_FLOAT_EQ(rig.Value(), 0.25f);
        // The extra 1 is the frame already run above to check the first step.
        EXPECT_EQ(rig.FramesToComplete(20) + 1, c.frames);
        EXPECT_EQ(rig.Value(), c.finalValue);
        // Starting leaves the entry in this list and completing adds it again, so one parameter
        // counts twice.
        EXPECT_EQ(rig.animator->paramDisabled.size(), 2u);               // it also stayed there
        EXPECT_EQ(rig.other.sharedMaterial()->GetFloat("_Glow"), 0.0f);  // not in `meshes`
        // The running list is already empty, and the animator is checked after one more frame.
        rig.world.Frame(0.25f);
        EXPECT_FALSE(rig.animator->enabled());
    }
}

TEST(ShaderAnimator, RestartingACompletedParameterWritesItsEndAndCompletesAtOnce) {
    AnimatorRig rig(1.0f);
    rig.animator->StartTransition("_Glow");
    ASSERT_GT(rig.FramesToComplete(20), 0);
    // Clears the value by hand so that the final check proves the end was written again and not
    // just left over. Progress is kept from the first run, so a single frame completes it.
    rig.renderer.material()->SetFloat("_Glow", 0.0f);
    rig.animator->StartTransition("_Glow");
    EXPECT_EQ(rig.FramesToComplete(1), 1);
    EXPECT_EQ(rig.Value(), 1.0f);
}

TEST(ShaderAnimator, StartedTwiceItAdvancesTwicePerFrameAndUnknownNamesDoNothing) {
    AnimatorRig rig(1.0f);
    rig.animator->StartTransition("_Nothing");
    EXPECT_TRUE(rig.animator->paramsEnabled.empty());
    rig.animator->StartTransition("_Glow");
    // The second start adds a second entry for the same parameter, and both move the same
    // progress. A frame of 0.125 s therefore advances it by 0.25.
    rig.animator->StartTransition("_Glow");
    rig.world.Frame(0.125f);
    EXPECT_FLOAT_EQ(rig.Value(), 0.25f);
    rig.world.Frame(0.125f);  // 0.375, then 0.5
    rig.world.Frame(0.125f);  // 0.625, 0.75
    rig.world.Frame(0.125f);  // 0.875, then 1.0 on the second visit: one copy leaves
    EXPECT_EQ(rig.animator->paramsEnabled.size(), 1u);
    rig.world.Frame(0.125f);  // the other is already at the end
    EXPECT_TRUE(rig.animator->paramsEnabled.empty());
}

TEST(MaterialPropertySetters, WriteTheRenderersOwnMaterialAndNeedARenderer) {
    engine::World world;
    engine::Scenode& node = world.CreateNode("fx");
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    auto shared = engine::Material::Create("Unlit/Color");
    renderer.setSharedMaterial(shared);
    auto& floats = node.AddComponent<MaterialFloatPropertySetter>();
    auto& ints = node.AddComponent<MaterialIntPropertySetter>();
    floats.propertyName = "_Progress";
    ints.propertyName = "_Mode";

    floats.SetFloat(0.5f);  // no renderer set: nothing
    ints.SetInt(3);
    EXPECT_EQ(renderer.material()->GetFloat("_Progress"), 0.0f);
    {
        engine::Log::Capture log;
        // Unlike SetFloat, which does nothing without a renderer, starting a tween logs an error.
        floats.SetFloatTween(1.0f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MaterialFloatPropertySetter"));
    }

    floats.setRenderer(&renderer);
    ints.setRenderer(&renderer);
    ints.SetInt(3);
    EXPECT_EQ(renderer.material()->GetInt("_Mode"), 3);
    // This is the value the tween starts from. Halfway through a linear second it reads 0.2 + 0.8
    // * 0.5 = 0.6.
    floats.SetFloat(0.2f);
    floats.duration = 1.0f;
    floats.ease = engine::Ease::Linear;
    int completed = 0;
    floats.completed().Add([&] { ++completed; });
    floats.SetFloatTween(1.0f);
    world.Frame(0.5f);
    EXPECT_NEAR(renderer.material()->GetFloat("_Progress"), 0.6f, 1e-4f);
    // Brings the total to 1.1 s, past the duration: the value stops at the end and completion is
    // reported once.
    world.Frame(0.6f);
    EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_Progress"), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shared->GetFloat("_Progress"), 0.0f);  // the shared one is untouched
}

}  // namespace
