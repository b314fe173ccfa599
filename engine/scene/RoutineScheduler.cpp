/*
 * Runs routines from start to end and owns their coroutine frames. Start resumes a routine at once
 * and lists it only if it suspends; ResumeReady counts down the listed waits, resumes the routines
 * that are due and records their next wait. Stopping empties an entry's handle but leaves the
 * entry in place, so indices hold during the resume loop, and RemoveFinished erases the empty ones
 * after it.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : _entries) {
        Discard(entry);
    }
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Entry entry;
    entry.id = _nextId++;
    // Taking the handle out keeps the Routine's destructor from destroying the frame.
    entry.handle = routine.Release();
    entry.owner = &owner;
    if (!entry.handle) {
        return entry.id;
    }
    RoutineId id = entry.id;
    if (Step(entry)) {
        ScheduleWake(entry);
        _entries.push_back(entry);
    }
    return id;
}

bool RoutineScheduler::Step(Entry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (!entry.handle || entry.handle.done()) {
        Discard(entry);
        return false;
    }
    return true;
}

void RoutineScheduler::ScheduleWake(Entry& entry) {
    const RoutineWait& wait = entry.handle.promise().wait;
    entry.kind = wait.kind;
    // Even a wait of zero seconds lasts until the next frame. WaitSeconds{0.05} begun in frame 10,
    // at 0.02 s a frame, counts down from frame 11 and is due in frame 13.
    entry.readyFrame = _time.frameCount() + 1;
    entry.secondsLeft = wait.seconds;
}

bool RoutineScheduler::CountDown(Entry& entry) const {
    if (!entry.handle || _time.frameCount() < entry.readyFrame) {
        return false;
    }
    switch (entry.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            entry.secondsLeft -= _time.deltaTime();
            return entry.secondsLeft <= 0.0f;
        case RoutineWait::Kind::RealSeconds:
            entry.secondsLeft -= _time.unscaledDeltaTime();
            return entry.secondsLeft <= 0.0f;
    }
    return false;
}

void RoutineScheduler::ResumeReady() {
    // Routines started while this runs are appended and wait for a later frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!CountDown(_entries[i])) {
            continue;
        }
        // Step works on a copy because the routine may start others, and a growing list would move
        // the entry under it. The `running` mark on the listed entry makes a stop from inside
        // clear its handle without destroying the frame.
        Entry entry = _entries[i];
        _entries[i].running = true;
        bool alive = Step(entry);
        // The routine may have stopped itself while it ran.
        if (alive && _entries[i].handle) {
            ScheduleWake(entry);
            _entries[i] = entry;
        } else {
            if (alive) {
                // Stopped while it ran: the copy holds the last handle to the frame, which is now
                // suspended and can be destroyed.
                entry.handle.destroy();
            }
            _entries[i].handle = {};
            _entries[i].running = false;
        }
    }
    RemoveFinished();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : _entries) {
        if (entry.id == id) {
            Discard(entry);
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry& entry : _entries) {
        if (entry.owner == &owner) {
            Discard(entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const Entry& e) { return e.id == id && e.handle; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.handle; }));
}

void RoutineScheduler::Discard(Entry& entry) {
    // A running frame cannot be destroyed from inside itself; the resume loop drops it
    // once it suspends.
    if (entry.handle && !entry.running) {
        entry.handle.destroy();
    }
    entry.handle = {};
}

void RoutineScheduler::RemoveFinished() {
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
