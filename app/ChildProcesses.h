#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <type_traits>
#include <vector>

// Plays independent jobs side by side, each in a child process of its own, so that no job's
// game can leave anything behind for the next. A result crosses back through a pipe as bytes,
// so it must be trivially copyable. A child that dies leaves its job's result as it was
// value-initialised.
class ChildProcesses {
public:
    template <class Result, class Job>
    static std::vector<Result> Map(int count, int jobs, const Job& job) {
        static_assert(std::is_trivially_copyable_v<Result>);
        std::vector<Result> results(static_cast<std::size_t>(std::max(count, 0)));
        std::vector<Child> running;
        for (int index = 0; index < count; ++index) {
            if (static_cast<int>(running.size()) >= std::max(jobs, 1)) {
                Collect(running.front(), results);
                running.erase(running.begin());
            }
            int ends[2];
            const pid_t pid = pipe(ends) == 0 ? fork() : -1;
            if (pid == 0) {
                close(ends[0]);
                const Result result = job(index);
                const bool written =
                    write(ends[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
                _exit(written ? 0 : 1);
            }
            if (pid < 0) {
                // No process to spare: play it here.
                results[static_cast<std::size_t>(index)] = job(index);
                continue;
            }
            close(ends[1]);
            running.push_back({pid, ends[0], index});
        }
        for (const Child& child : running) {
            Collect(child, results);
        }
        return results;
    }

private:
    struct Child {
        pid_t pid;
        int pipe;
        int index;
    };

    template <class Result>
    static void Collect(const Child& child, std::vector<Result>& results) {
        Result result;
        if (read(child.pipe, &result, sizeof result) == static_cast<ssize_t>(sizeof result)) {
            results[static_cast<std::size_t>(child.index)] = result;
        }
        close(child.pipe);
        waitpid(child.pid, nullptr, 0);
    }
};
