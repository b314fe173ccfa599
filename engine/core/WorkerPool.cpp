/*
 * Runs numbered jobs on a fixed set of threads. Run publishes a batch under the mutex and wakes
 * the threads; each loops in Work, claiming a number, running the job unlocked and counting it
 * off. The last one to finish wakes Run, which passes on a stored exception.
 */
#include "engine/core/WorkerPool.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <utility>

namespace engine {

WorkerPool::WorkerPool(int threads) {
    const int count = std::max(threads, 1);
    _threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Started in the constructor body, when the mutex and counters that Work uses already
        // exist.
        _threads.emplace_back([this] { Work(); });
    }
}

int WorkerPool::CoreCount() {
#ifdef __linux__
    // The cores this process may run on (taskset, a container's share), not the machine's: a
    // thread more than there are cores only takes turns with another and thrashes its caches.
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) == 0) {
        return std::max(1, CPU_COUNT(&usable));
    }
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _closing = true;
    }
    // Sent after the flag is set under the lock, so a waiting thread cannot miss it; join then
    // waits for each to leave Work.
    _work.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void WorkerPool::Run(std::size_t count, const Job& job) {
    std::unique_lock<std::mutex> lock(_mutex);
    // Only the address is kept; the caller's job outlives its use because Run blocks until the
    // count reaches zero. A count of 0 returns at once.
    _job = &job;
    _count = count;
    _next = 0;
    _unfinished = count;
    _failure = nullptr;
    _work.notify_all();
    _done.wait(lock, [this] { return _unfinished == 0; });
    _job = nullptr;
    if (std::exception_ptr failure = std::exchange(_failure, nullptr)) {
        std::rethrow_exception(failure);
    }
}

void WorkerPool::Work() {
    std::unique_lock<std::mutex> lock(_mutex);
    std::size_t number = 0;
    while (Claim(lock, number)) {
        const Job& job = *_job;
        lock.unlock();
        std::exception_ptr failure;
        try {
            job(number);
        } catch (...) {
            // Caught here because an exception leaving a thread's function would end the program.
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !_failure) {
            _failure = failure;
        }
        if (--_unfinished == 0) {
            _done.notify_all();
        }
    }
}

bool WorkerPool::Claim(std::unique_lock<std::mutex>& lock, std::size_t& number) {
    _work.wait(lock, [this] { return _closing || _next < _count; });
    // Closing ends a thread only once no numbers are left to hand out.
    if (_next >= _count) {
        return false;
    }
    number = _next++;
    return true;
}

}  // namespace engine
