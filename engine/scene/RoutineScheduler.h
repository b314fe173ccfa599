#pragma once

#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Behaviour;
class Time;

// Keeps the suspended routines of one World and wakes them once per frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour& owner);
    // Resumes every routine whose wait is over; a routine never resumes in the frame it waited.
    void ResumeReady();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle handle;
        const Behaviour* owner = nullptr;
        long readyFrame = 0;
        // What is left of the wait, counted down by each frame's step rather than compared
        // with the clock: the clock's rounding grows with the session, and a wait must end in
        // the same frame whenever it started.
        float secondsLeft = 0.0f;
        RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
        bool running = false;
    };

    // Runs the routine until it suspends or ends; false when it has ended or was stopped.
    bool Step(Entry& entry);
    void ScheduleWake(Entry& entry);
    // Counts the frame's step off the wait; true when the routine is due.
    bool CountDown(Entry& entry) const;
    void Discard(Entry& entry);
    void RemoveFinished();

    const Time& _time;
    std::vector<Entry> _entries;
    RoutineId _nextId = 1;
};

}  // namespace engine
