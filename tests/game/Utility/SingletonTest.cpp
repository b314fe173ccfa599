/*
 * Checks two ways to reach a single shared instance: a component looked up in a world, which is
 * created when missing, and an asset looked up in a registry, which is only found. Each test
 * starts with its own world or registry, and the lookups follow that container's state.
 */
#include "game/Utility/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/shared/AssetRegistry.h"
#include "game/Utility/SingletonDataslab.h"

namespace singleton_test {

// Passing the class to its own base gives it an Instance typed as itself. The named namespace
// matters too, because the expected node name and warning contain it.
class Scoreboard : public Brevane::Singleton<Scoreboard> {};

class Palette : public Brevane::SingletonDataslab<Palette> {
public:
    using SingletonDataslab::SingletonDataslab;
};

}  // namespace singleton_test

namespace {

using singleton_test::Palette;
using singleton_test::Scoreboard;

TEST(Singleton, FirstRequestMakesANamedNodeAndLaterOnesReturnTheSameInstance) {
    engine::World world;
    Scoreboard* first = Scoreboard::Instance(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().name(), "singleton_test::Scoreboard (Singleton)");
    EXPECT_EQ(Scoreboard::Instance(world), first);
    EXPECT_EQ(world.nodeCount(), 1u);
}

TEST(Singleton, AnInstanceAlreadyInTheSceneIsTaken) {
    engine::World world;
    Scoreboard& placed = world.CreateNode("board").AddComponent<Scoreboard>();
    EXPECT_EQ(Scoreboard::Instance(world), &placed);
    EXPECT_EQ(world.nodeCount(), 1u);
}

TEST(Singleton, AfterTheInstanceIsDestroyedEveryRequestWarnsAndGetsNone) {
    engine::World world;
    Scoreboard* instance = Scoreboard::Instance(world);
    world.Destroy(instance->node());
    // Destruction is carried out by this frame; the requests below come after it.
    world.Frame(0.02f);
    engine::Log::Capture log;
    EXPECT_EQ(Scoreboard::Instance(world), nullptr);
    EXPECT_EQ(Scoreboard::Instance(world), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Singleton] Instance 'singleton_test::Scoreboard' already destroyed. "
                             "Returning null."));
    EXPECT_EQ(world.nodeCount(), 0u);  // nothing made in its place

    // The memory of the destroyed instance belongs to the old world, which is still alive here,
    // and not to the class.
    engine::World next;  // a new game starts afresh
    EXPECT_NE(Scoreboard::Instance(next), nullptr);
}

TEST(SingletonDataslab, FindsTheLoadedAssetOrNoneAndAsksAgainNextTime) {
    engine::AssetRegistry assets;
    // The miss is not remembered: once Get has loaded the asset, the same call finds it.
    EXPECT_EQ(Palette::Instance(assets), nullptr);
    Palette& loaded = assets.Get<Palette>("colours");
    EXPECT_EQ(Palette::Instance(assets), &loaded);
}

}  // namespace
