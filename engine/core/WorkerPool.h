#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept for batches of independent jobs (a level played from start to end, say):
// each batch hands out job numbers as threads come free, so long jobs and short ones share
// the threads evenly, and it returns once every job has ended. The threads wait between
// batches, so one pool serves many batches without starting threads again.
class WorkerPool {
public:
    using Job = std::function<void(std::size_t)>;

    // At least one thread.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One thread per core the process may use.
    static int CoreCount();

    int threadCount() const { return static_cast<int>(_threads.size()); }

    // Calls job(0) .. job(count - 1), each once, on the pool's threads, and waits for all of
    // them. A job must touch nothing another job of the batch writes, and must not start a
    // batch of its own. The first exception a job throws is thrown here, after the others
    // have ended. One batch at a time.
    void Run(std::size_t count, const Job& job);

private:
    void Work();
    // The next job number of the current batch for the calling thread, or false when the
    // pool is closing. Called with the lock held.
    bool Claim(std::unique_lock<std::mutex>& lock, std::size_t& number);

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _work;
    std::condition_variable _done;
    const Job* _job = nullptr;
    std::size_t _count = 0;
    std::size_t _next = 0;
    std::size_t _unfinished = 0;
    std::exception_ptr _failure;
    bool _closing = false;
};

}  // namespace engine
