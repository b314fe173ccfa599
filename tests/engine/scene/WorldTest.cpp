/*
 * Exercises a World from outside: hook order in a frame, building and instantiating, destruction,
 * activation, lookup and parent transforms. Most tests attach behaviours that write their hook
 * calls into a shared journal, then compare the journal with the exact sequence expected. Creation
 * hooks wait for the end of a Build or of a template's build function, while Destroy waits for the
 * end of a frame and DestroyImmediate does not; many of the checks turn on that timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace {

using engine::Scenode;
using engine::World;

// Writes every lifecycle call into a shared journal as "<name>:<hook>".
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // A test sets this after AddComponent, and OnCreate copies it, which shows whether creation
    // waited for the setup. A copy of -1 means OnCreate has not run; 0 means it ran too early.
    int configured = 0;
    int configuredAtCreate = -1;

protected:
    void OnCreate() override {
        configuredAtCreate = configured;
        Log("create");
    }
    void OnEnable() override { Log("enable"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override { Log("update"); }
    void OnAfterUpdate() override { Log("after"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const char* hook) {
        // Some tests attach a Recorder without a journal, and its hooks must still be harmless
        // then.
        if (journal) {
            journal->push_back(label + ":" + hook);
        }
    }
};

Recorder& AddRecorder(Scenode& node, std::vector<std::string>& journal, std::string label) {
    auto& r = node.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

TEST(World, LifecycleRunsInFrameOrderAndDestructionIsDeferredChildrenFirst) {
    std::vector<std::string> journal;  // outlives the world, which reports into it as it ends
    World world;
    Scenode& parent = world.CreateNode("parent");
    Scenode& child = world.CreateNode("child", &parent);
    // Creation is held back until this function returns. By then the journal and labels are set,
    // so the create and enable calls get recorded.
    world.Build([&] {
        AddRecorder(parent, journal, "p");
        AddRecorder(child, journal, "c");
    });
    world.Frame(1.0f / 60);
    // Only marks the branch. Both nodes still get a full update in the next frame, as the entries
    // after the "--" show, and go when it ends.
    world.Destroy(parent);
    journal.push_back("--");
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.nodeCount(), 0u);
    // Create and enable run as a pair for one behaviour before the next one's, whereas start,
    // update and after each pass over both behaviours before the following hook begins.
    std::vector<std::string> expected = {
        "p:create", "p:enable",  "c:create",  "c:enable",  "p:start",  "c:start",  "p:update",
        "c:update", "p:after",   "c:after",   "--",        "p:update", "c:update", "p:after",
        "c:after",  "c:disable", "c:destroy", "p:disable", "p:destroy"};
    EXPECT_EQ(journal, expected);
}

// Logs its updates; its other hooks are the empty ones every behaviour has.
class Updater : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;

protected:
    // There is no null check here, unlike in Recorder, so the journal must be set before the first
    // frame.
    void OnUpdate() override { journal->push_back(label + ":update"); }
};

// Uses no hook at all.
class Hookless : public engine::Behaviour {};

template <class B>
void AddLogging(Scenode& node, std::vector<std::string>& journal, std::string label) {
    auto& b = node.AddComponent<B>();
    b.journal = &journal;
    b.label = std::move(label);
}

TEST(World, EachLoopCallsOnlyWhatUsesItInCreationOrderAcrossArrivalsAndDepartures) {
    std::vector<std::string> journal;
    World world;
    Scenode& first = world.CreateNode("a");
    AddLogging<Updater>(first, journal, "a");
    // Sits between the others in creation order and must leave no gap or trace in the loops.
    world.CreateNode("idle").AddComponent<Hookless>();
    AddLogging<Recorder>(world.CreateNode("c"), journal, "c");
    AddLogging<Updater>(world.CreateNode("d"), journal, "d");
    world.Frame(1.0f / 60);
    // Drops the first frame's extra entries, such as the start call, to leave a steady frame to
    // compare.
    journal.clear();
    world.Frame(1.0f / 60);
    // The after call comes last although c was created before d, because that loop begins only
    // once the update loop is through.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "c:update", "d:update", "c:after"}));
    world.Destroy(first);
    // The destroyed node still updates in this frame, so the journal is cleared again before the
    // frame that counts.
    world.Frame(1.0f / 60);
    journal.clear();
    world.Frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:update", "d:update", "c:after"}));
    // Arrives after a departure, yet must be called last: a freed place may not be reused if that
    // breaks creation order.
    AddLogging<Updater>(world.CreateNode("e"), journal, "e");
    journal.clear();
    world.Frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:update", "d:update", "e:update", "c:after"}));
}

TEST(World, TemplatesBuildFreshClonesAndCreateInsideTheCall) {
    std::vector<std::string> journal;  // outlives the world, which reports into it as it ends
    World world;
    engine::Template recipe;
    recipe.name = "Level";
    recipe.position = {1, 2, 3};
    recipe.build = [&](Scenode& root) {
        auto& r = AddRecorder(root, journal, "root");
        r.configured = 7;  // set after AddComponent, as a composition does
        world.CreateNode("Track", &root);
    };
    Scenode& first = world.Instantiate(recipe);
    ASSERT_EQ(journal.size(), 2u);  // create and enable already ran
    EXPECT_EQ(first.name(), "Level(Clone)");
    // Reading 7 proves that OnCreate waited for the build function to finish; had it run inside
    // AddComponent it would have seen 0.
    EXPECT_EQ(first.GetComponent<Recorder>()->configuredAtCreate, 7);
    EXPECT_EQ(first.transform().position(), (engine::Vec3{1, 2, 3}));
    ASSERT_NE(first.Find("Track"), nullptr);

    // Spoils the first clone to show that the second comes from running the build function again,
    // not from copying a live node.
    first.GetComponent<Recorder>()->configured = 99;
    Scenode& second = world.Instantiate(recipe);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.GetComponent<Recorder>()->configured, 7);
}

TEST(World, ANodeDestroyedAtOnceDuringABuildIsNeverCreated) {
    std::vector<std::string> journal;
    World world;
    world.Build([&] {
        Scenode& kept = world.CreateNode("kept");
        Scenode& dropped = world.CreateNode("dropped");
        AddRecorder(kept, journal, "k");
        AddRecorder(dropped, journal, "d");
        // Its creation is still pending at this point and must be taken off the list. As it was
        // never created, no disable or destroy call is due either.
        world.DestroyImmediate(dropped);
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"k:create", "k:enable"}));
}

// Builds a tree of its own at creation, as an enemy builds its piece, and notes how many such
// creations were under way around its own and whether the tree was whole when the call came
// back.
class Spawner : public engine::Behaviour {
public:
    // Shared by all the spawners. OnCreate raises and lowers it in pairs, so it is back at 0
    // between creations; deepest is never lowered and has to be reset by the test.
    static inline int underWay = 0;
    static inline int deepest = 0;
    const engine::Template* inner = nullptr;
    bool innerCreated = false;

protected:
    void OnCreate() override {
        // Counts this creation before building the piece. Were another enemy created inside the
        // Instantiate call below, its own increment would give 2.
        deepest = std::max(deepest, ++underWay);
        Scenode& tree = world().Instantiate(*inner);
        // True only if the piece was configured and then created before Instantiate returned: -1
        // would mean still pending, 0 created before its setup.
        innerCreated = tree.GetComponent<Recorder>()->configuredAtCreate == 1;
        --underWay;
    }
};

// A level of many enemies, each building its piece from OnCreate: every piece is created
// before its enemy goes on, and no enemy's creation waits inside another's, which took one
// call deeper per enemy (and walked the list of pending creations again each time).
TEST(World, TreesBuiltAtCreationAreCreatedAtOnceWithoutNestingInEachOther) {
    constexpr int kEnemies = 200;
    World world;
    engine::Template piece;
    piece.name = "Piece";
    piece.build = [](Scenode& root) { root.AddComponent<Recorder>().configured = 1; };
    std::vector<Spawner*> spawners;
    Spawner::deepest = 0;
    world.Build([&] {
        for (int i = 0; i < kEnemies; ++i) {
            auto& spawner = world.CreateNode("enemy").AddComponent<Spawner>();
            // Set after AddComponent, which works because Build holds OnCreate back; outside a
            // Build the pointer could still be null when it is used.
            spawner.inner = &piece;
            spawners.push_back(&spawner);
        }
    });
    EXPECT_EQ(Spawner::deepest, 1);
    for (const Spawner* spawner : spawners) {
        EXPECT_TRUE(spawner->innerCreated);
    }
    // One enemy and one piece per spawner, 400 nodes in all.
    EXPECT_EQ(world.nodeCount(), 2u * kEnemies);
}

TEST(World, RefsReadMissingOnceTheTargetIsDestroyed) {
    World world;
    Scenode& node = world.CreateNode("n");
    auto& behaviour = node.AddComponent<Recorder>();
    engine::Ref<Scenode> nodeRef(node);
    engine::Ref<Recorder> behaviourRef(behaviour);
    world.Destroy(node);
    EXPECT_TRUE(nodeRef) << "deferred: still there until the frame ends";
    world.Frame(0.016f);
    EXPECT_TRUE(nodeRef.IsMissing());
    EXPECT_TRUE(behaviourRef.IsMissing());

    Scenode& other = world.CreateNode("o");
    engine::Ref<Scenode> otherRef(other);
    world.DestroyImmediate(other);
    // No frame has run since the call, in contrast to the deferred case above.
    EXPECT_TRUE(otherRef.IsMissing());
}

TEST(World, InactiveBranchSilencesBehavioursWithoutChangingTheirFlag) {
    std::vector<std::string> journal;  // outlives the world, which reports into it as it ends
    World world;
    Scenode& parent = world.CreateNode("parent");
    Scenode& child = world.CreateNode("child", &parent);
    auto& r = AddRecorder(child, journal, "c");
    world.Frame(0.016f);
    journal.clear();
    parent.SetActive(false);
    world.Frame(0.016f);
    EXPECT_TRUE(r.enabled());
    EXPECT_FALSE(r.isActiveAndEnabled());
    // A single disable and nothing else: the update and after calls stop along with it.
    EXPECT_EQ(journal, std::vector<std::string>{"c:disable"});
    parent.SetActive(true);
    world.Frame(0.016f);
    // The journal was not cleared, so the earlier disable leads the list. There is no second
    // start, since that hook ran in the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "c:enable", "c:update", "c:after"}));
}

TEST(World, FindByTypeAndTagSkipsInactiveAndDestroyed) {
    World world;
    Scenode& a = world.CreateNode("a");
    Scenode& b = world.CreateNode("b");
    a.AddComponent<Recorder>();
    b.AddComponent<Recorder>().label = "second";
    a.setTag("Boss");
    b.setTag("Boss");
    EXPECT_EQ(world.FindFirst<Recorder>(), a.GetComponent<Recorder>());
    a.SetActive(false);
    EXPECT_EQ(world.FindFirst<Recorder>()->label, "second");
    EXPECT_EQ(world.FindWithTag("Boss"), &b);
    world.Destroy(b);
    // No frame has run, so b is only marked, yet lookups already pass over it. A Ref to such a
    // node would still read as present.
    EXPECT_EQ(world.FindWithTag("Boss"), nullptr);
}

TEST(World, ComponentsInChildrenAreActiveOnesDepthFirst) {
    World world;
    Scenode& root = world.CreateNode("root");
    Scenode& a = world.CreateNode("a", &root);
    Scenode& a1 = world.CreateNode("a1", &a);
    Scenode& b = world.CreateNode("b", &root);
    Scenode& hidden = world.CreateNode("hidden", &root);
    // Attached in an order unlike the tree's, so that the result can only be right if the search
    // follows the hierarchy.
    for (Scenode* n : {&b, &a1, &a, &root, &hidden}) {
        n->AddComponent<Recorder>().label = n->name();
    }
    hidden.SetActive(false);
    std::vector<Recorder*> found;
    root.GetComponentsInChildren(found);
    std::vector<std::string> labels;
    for (Recorder* r : found) {
        labels.push_back(r->label);
    }
    // The node that is asked comes first, and a's whole branch is finished before b.
    EXPECT_EQ(labels, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST(Transform, WorldPoseComposesThroughParents) {
    World world;
    Scenode& parent = world.CreateNode("parent");
    Scenode& child = world.CreateNode("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(engine::Quat::Euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    engine::Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-5f);  // +z turned onto +x, scaled by 2
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    child.transform().setPosition({10, 0, 4});
    // The point lies 4 along world +z from the parent. Undoing the quarter turn makes that local
    // -x, and undoing the scale of 2 leaves -2.
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-5f);
    child.SetParent(nullptr);
    // Without its second argument SetParent keeps the world pose. Had the local values been kept
    // instead, z would read 0.
    EXPECT_NEAR(child.transform().position().z, 4.0f, 1e-5f);
}

}  // namespace
