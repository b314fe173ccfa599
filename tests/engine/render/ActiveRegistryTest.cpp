#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "engine/render/ActiveRegistry.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kLights = 8;

// Switches the lights of a world of its own off and on again, one a round, and counts the
// rounds after which the world listed anything but its own lights in the order they came on.
int MisListedRounds(int rounds) {
    World world;
    std::vector<Light*> expected;
    for (int i = 0; i < kLights; ++i) {
        expected.push_back(&world.CreateNode("Light").AddComponent<Light>());
    }
    std::vector<Light*> listed;
    int wrong = 0;
    for (int round = 0; round < rounds; ++round) {
        Light* light = expected[static_cast<std::size_t>(round % kLights)];
        light->node().SetActive(false);
        light->node().SetActive(true);
        // Coming on again puts it last.
        std::erase(expected, light);
        expected.push_back(light);
        ActiveRegistry<Light>::Collect(world, listed);
        wrong += listed == expected ? 0 : 1;
    }
    return wrong;
}

// Two worlds on two threads switch their components at the same time: each list is its
// world's own, so neither sees the other's nor loses its own.
TEST(ActiveRegistryTest, TwoWorldsOnTwoThreadsEachListOnlyTheirOwnComponents) {
    constexpr int kRounds = 1000000;
    int wrong[2] = {-1, -1};
    std::latch bothReady(2);
    auto play = [&](int& count) {
        bothReady.arrive_and_wait();
        count = MisListedRounds(kRounds);
    };
    std::thread first(play, std::ref(wrong[0]));
    std::thread second(play, std::ref(wrong[1]));
    first.join();
    second.join();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

}  // namespace
}  // namespace engine
