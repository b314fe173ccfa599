#include "engine/platform/sdl/RasteriserThreads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/sdl/GlesOffscreenContext.h"

namespace engine {
namespace {

TEST(RasteriserThreadsTest, OneThreadMoreThanTheCoresAndTheDriversChoiceWhereTheyAreUnknown) {
    struct Case {
        int cores;
        int threads;
    };
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{1, 2}, Case{2, 3}, Case{16, 17}}) {
        EXPECT_EQ(RasteriserThreads::ForCores(c.cores), c.threads) << c.cores << " cores";
    }
}

// Each test starts with the variable unset and leaves the process as it found it: its
// variable and the cores it may run on.
class RasteriserThreadsChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(RasteriserThreads::kVariable)) {
            _saved = value;
        }
        unsetenv(RasteriserThreads::kVariable);
        ASSERT_EQ(sched_getaffinity(0, sizeof(_mask), &_mask), 0);
    }
    void TearDown() override {
        sched_setaffinity(0, sizeof(_mask), &_mask);
        if (_saved) {
            setenv(RasteriserThreads::kVariable, _saved->c_str(), 1);
        } else {
            unsetenv(RasteriserThreads::kVariable);
        }
    }
    static std::string Chosen() {
        const char* value = std::getenv(RasteriserThreads::kVariable);
        return value ? value : "";
    }
    // Narrows this thread (the one that makes contexts here) to the first core it may use.
    void KeepOneCore() {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &_mask)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    }

private:
    std::optional<std::string> _saved;
    cpu_set_t _mask{};
};

TEST_F(RasteriserThreadsChoiceTest, FollowsTheCoresTheProcessMayUseNotTheMachines) {
    KeepOneCore();
    EXPECT_EQ(RasteriserThreads::UsableCores(), 1);
    RasteriserThreads::Choose();
    EXPECT_EQ(Chosen(), "2");
}

TEST_F(RasteriserThreadsChoiceTest, KeepsTheUsersOwnValue) {
    setenv(RasteriserThreads::kVariable, "5", 1);
    RasteriserThreads::Choose();
    EXPECT_EQ(Chosen(), "5");
}

TEST_F(RasteriserThreadsChoiceTest, IsChosenBeforeAnOffscreenContextIsMade) {
    KeepOneCore();
    GlesOffscreenContext context;
    std::string error;
    // Whether or not this machine has a display to make it on.
    context.Create(8, 8, error);
    EXPECT_EQ(Chosen(), "2");
}

}  // namespace
}  // namespace engine
