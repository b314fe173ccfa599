/*
 * Attaches small scene components to nodes in a fresh world, steps frames by hand and compares
 * what they leave behind: recorded callback names, asset contents, call counts or drawn quads.
 * Some of these components act as soon as they are created, so the settings they read then go in
 * first, through flags on the world or inside Build. The tests share no state, and those that loop
 * over cases make a new world for each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/HeapCollector.h"
#include "engine/render/DebugDraw.h"
#include "game/Utility/BoxColliderGizmo.h"
#include "game/Utility/DestroyOnReleaseBuild.h"
#include "game/Utility/GCManualControl.h"
#include "game/Utility/Quarn3DCollisionCallbacks.h"
#include "game/Utility/QuarnMessageCallbacks.h"
#include "game/Utility/RangeGizmo.h"
#include "game/Utility/SceneField.h"
#include "game/Utility/ScenodeValueListAdapter.h"
#include "game/Utility/ScenodeVariableSetter.h"
#include "game/Utility/SimpleGizmo.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(QuarnMessageCallbacks, RunsItsCallsAtEachMomentOfItsLife) {
    engine::World world;
    std::vector<std::string> heard;
    engine::Scenode& node = world.CreateNode("glue");
    QuarnMessageCallbacks* glue = nullptr;
    // The callbacks are attached inside Build so that they are in place before creation is
    // reported; added after it, they would miss "create" and "enable".
    world.Build([&] {
        glue = &node.AddComponent<QuarnMessageCallbacks>();
        glue->OnCreateCallback.Add([&] { heard.push_back("create"); });
        glue->OnEnableCallback.Add([&] { heard.push_back("enable"); });
        glue->OnStartCallback.Add([&] { heard.push_back("start"); });
        glue->OnDisableCallback.Add([&] { heard.push_back("disable"); });
        glue->OnDestroyCallback.Add([&] { heard.push_back("destroy"); });
    });
    world.Frame(0.02f);
    node.SetActive(false);
    node.SetActive(true);
    world.Destroy(node);
    world.Frame(0.02f);
    // Switching the node off and on adds a disable and an enable but no second start. Destroying
    // an active node reports disable before destroy.
    EXPECT_EQ(heard, (std::vector<std::string>{"create", "enable", "start", "disable", "enable",
                                               "disable", "destroy"}));
}

TEST(Quarn3DCollisionCallbacks, HandsEachPhaseOfABallOnTheFloorToItsFunction) {
    WorldFixture f;
    engine::Scenode& floor = f.world.CreateNode("floor");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0, just below the ball.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().setSize({10, 1, 10});
    engine::Scenode& ball = f.world.CreateNode("ball");
    ball.transform().setPosition({0, 0.6f, 0});
    ball.AddComponent<engine::RigidBody>();
    ball.AddComponent<engine::SphereCollider>();
    auto& callbacks = ball.AddComponent<Quarn3DCollisionCallbacks>();
    std::string heard;
    callbacks.OnContactBeginCallback = [&](const engine::Collision& c) {
        // Contact with some other collider would add '?', so the final comparison also proves
        // which collider was handed over.
        heard += c.collider == floor.GetComponent<engine::Collider>() ? 'b' : '?';
    };
    callbacks.OnContactEndCallback = [&](const engine::Collision&) { heard += 'e'; };
    f.Frames(30);  // stays are not listened to: an empty function is skipped
    // Lifting the ball ends the contact. Three frames are enough for the end to be reported but
    // too few for the ball to fall back, which would add a second 'b'.
    ball.transform().setPosition({0, 5, 0});
    f.Frames(3);
    EXPECT_EQ(heard, "be");
}

TEST(SharedAssetAdapters, AddRemoveAndWriteOnlyWhenTheirAssetIsSet) {
    engine::World world;
    engine::Scenode& node = world.CreateNode("member");
    auto& lists = node.AddComponent<ScenodeValueListAdapter>();
    lists.Add(&node);  // no list: nothing, and no crash
    ScenodeValueListAdapter::List list("members");
    lists.setList(&list);
    lists.Add(&node);
    // The list keeps duplicates: the same node added twice counts as 2, and one Remove takes out a
    // single entry.
    lists.Add(&node);
    EXPECT_EQ(list.Count(), 2);
    lists.Remove(&node);
    EXPECT_EQ(list.Count(), 1);

    ScenodeVariableSetter::Variable current("current");
    int writes = 0;
    current.Register([&](const engine::Ref<engine::Scenode>&) { ++writes; });
    auto& setter = node.AddComponent<ScenodeVariableSetter>();
    // Disabled first, so that the variable is already set when the component is enabled, which is
    // the moment it writes its node.
    setter.setEnabled(false);
    setter.setVariable(&current);
    setter.setEnabled(true);
    EXPECT_EQ(current.Value().Get(), &node);
    setter.setEnabled(false);
    current.SetValue(nullptr);
    setter.setEnabled(true);  // enabled again: written again
    EXPECT_EQ(current.Value().Get(), &node);
    // The three writes are the first enable, the null set by hand and the second enable. Setting
    // the variable on the disabled component wrote nothing.
    EXPECT_EQ(writes, 3);

    const SceneField scene{"Level 3"};
    EXPECT_EQ(scene.ToString(), "Level 3");
}

TEST(DestroyOnReleaseBuild, OnlyAReleaseBuildRemovesTheObject) {
    for (bool development : {true, false}) {
        engine::World world;
        world.setDevelopmentBuild(development);
        // The reference turns false once its node is destroyed, so it can still be tested after
        // the frame where a plain pointer would dangle.
        engine::Ref<engine::Scenode> node = &world.CreateNode("test rig");
        node->AddComponent<DestroyOnReleaseBuild>();
        world.Frame(0.02f);
        EXPECT_EQ(static_cast<bool>(node), development);
    }
    // A world that has not been told otherwise takes its build kind from the compile-time macro.
    EXPECT_EQ(engine::World().isDevelopmentBuild(), GAMBIT_DEVELOPMENT_BUILD != 0);
}

// Counts what the game asks of the heap instead of trimming the test's.
class CountingHeap : public engine::HeapCollector {
public:
    int manual = 0;
    int collections = 0;
    void SetManualMode() override { ++manual; }
    void Collect() override { ++collections; }
};

TEST(GCManualControl, SwitchesToManualAtCreationAndCollectsOncePerInterval) {
    struct Case {
        int interval;
        int expected;  // over 10.5 s of game time
    };
    // An interval of 2 collects at 2, 4, 6, 8 and 10 s, which makes 5; an interval of 3 collects
    // at 3, 6 and 9 s, which makes 3. Zero and negative intervals never collect.
    for (const Case c : {Case{0, 0}, Case{-2, 0}, Case{2, 5}, Case{3, 3}}) {
        engine::World world;
        // The counting heap has to be in the world before the component, because the switch to
        // manual mode comes with the component's creation.
        auto& heap = world.AddSystem<CountingHeap>();
        engine::Scenode& node = world.CreateNode("gc");
        world.Build([&] { node.AddComponent<GCManualControl>().collectInterval = c.interval; });
        // Read before the first frame, so the one call can only come from creation.
        EXPECT_EQ(heap.manual, 1);
        for (int i = 0; i < 42; ++i) {
            // 42 steps of 0.25 s make the 10.5 s. A quarter is exact in binary, so the sum does
            // not drift around an interval's end.
            world.Frame(0.25f);
        }
        EXPECT_EQ(heap.collections, c.expected) << "interval " << c.interval;
    }
}

TEST(Gizmos, BoxGuidesFollowTheirNodeAndTheSelectedOnlyOneWaitsForTheSelection) {
    engine::World world;
    engine::Scenode& crate = world.CreateNode("crate");
    crate.transform().setPosition({10, 0, 0});
    crate.transform().setLocalScale({2, 2, 2});
    auto& box = crate.AddComponent<engine::BoxCollider>();
    box.setSize({1, 3, 1});
    box.setCenter({0, 1, 0});
    auto& gizmo = crate.AddComponent<BoxColliderGizmo>();
    gizmo.color = {0, 1, 0, 1};
    gizmo.OnValidate();
    auto& simple = world.CreateNode("marker").AddComponent<SimpleGizmo>();
    simple.size = {2, 2, 2};
    engine::DebugDraw draw;

    world.CollectGuides(draw, nullptr);
    ASSERT_EQ(draw.quads().size(), 12u);  // two solid boxes
    float lowest = 1e9f, highest = -1e9f;
    // These are the crate's six faces. The marker was not moved to x = 10, so its quads would fail
    // the x check below.
    for (std::size_t q = 0; q < 6; ++q) {
        for (const engine::Vec3& corner : draw.quads()[q].corners) {
            lowest = std::min(lowest, corner.y);
            highest = std::max(highest, corner.y);
            EXPECT_NEAR(std::abs(corner.x - 10.0f), 1.0f, 1e-4f);  // 1 wide, scaled by 2
        }
    }
    // In world units the box centre is at y = 2 and half its height is 3, hence -1 to 5.
    EXPECT_FLOAT_EQ(lowest, -1.0f);  // centre 1 and height 3, both scaled by 2
    EXPECT_FLOAT_EQ(highest, 5.0f);

    gizmo.OnSelectedOnly = true;
    draw.Clear();
    world.CollectGuides(draw, nullptr);
    EXPECT_EQ(draw.quads().size(), 6u);  // the simple one only
    draw.Clear();
    // With the crate selected, its six quads are drawn again beside the marker's six.
    world.CollectGuides(draw, &crate);
    EXPECT_EQ(draw.quads().size(), 12u);
}

TEST(RangeGizmo, SwitchesItselfOffOutsideTheAuthoringTool) {
    for (bool authoring : {false, true}) {
        engine::World world;
        // Set before the component is added: its enabled state is read straight afterwards, with
        // no frame in between.
        world.setAuthoringTool(authoring);
        auto& gizmo = world.CreateNode("range").AddComponent<RangeGizmo>();
        EXPECT_EQ(gizmo.enabled(), authoring);
    }
}

}  // namespace
