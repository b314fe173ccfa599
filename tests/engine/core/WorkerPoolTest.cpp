/*
 * Runs batches through a worker pool and counts what the jobs did. Run blocks until its whole
 * batch is finished, which is why the tests can read results straight after it. Jobs run on the
 * pool's own threads and not on the caller's, and an exception from a job comes out of Run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

// Batches of every size a pool meets: none, fewer jobs than threads, many more.
TEST(WorkerPoolTest, EveryBatchRunsEachOfItsJobsOnceOnThePoolsThreads) {
    WorkerPool pool(3);
    EXPECT_EQ(pool.threadCount(), 3);
    for (std::size_t count : {std::size_t{0}, std::size_t{2}, std::size_t{50}, std::size_t{7}}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        // Plain ids need no lock: a job writes only its own element, and they are read after Run
        // has returned.
        std::vector<std::thread::id> threads(count);
        pool.Run(count, [&](std::size_t job) {
            ++runs[job];
            threads[job] = std::this_thread::get_id();
        });
        for (std::size_t job = 0; job < count; ++job) {
            EXPECT_EQ(runs[job].load(), 1) << job;
            EXPECT_NE(threads[job], std::this_thread::get_id()) << job;
        }
    }
}

TEST(WorkerPoolTest, AFailingJobFailsItsBatchOnlyAfterTheOthersHaveRun) {
    WorkerPool pool(2);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.Run(20,
                          [&](std::size_t job) {
                              // Counted before the throw, so the failing job is included in the
                              // 20.
                              ++ran;
                              if (job == 3) {
                                  throw std::runtime_error("job 3");
                              }
                          }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 20);
    // The failure belonged to that batch: the next one starts clean.
    std::atomic<int> next{0};
    pool.Run(5, [&](std::size_t) { ++next; });
    EXPECT_EQ(next.load(), 5);
}

TEST(WorkerPoolTest, APoolAskedForNoThreadsStillHasOne) {
    // The request is raised to one thread; with none, a batch would have nobody to run it.
    WorkerPool pool(0);
    EXPECT_EQ(pool.threadCount(), 1);
    std::atomic<int> ran{0};
    pool.Run(4, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 4);
    EXPECT_GE(WorkerPool::CoreCount(), 1);
}

}  // namespace
}  // namespace engine
