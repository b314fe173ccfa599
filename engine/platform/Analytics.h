#pragma once

#include <atomic>
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// The publisher's analytics service as the game sees it: one running instance, or none.
//
// A service becomes the running instance when it is created while none runs, and stops being
// it when it is destroyed, so the instance never outlives its object. While no service runs,
// Instance() is null and the game reports nothing.
class Analytics {
public:
    virtual ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    static Analytics* Instance() { return _instance.load(); }

    // A progression step of the player: a level started, completed or failed.
    virtual void RecordProgression(ProgressionStatus status, std::string_view progression,
                                   int value) = 0;

protected:
    Analytics();

private:
    // Sessions on several threads may each make a service: one of them becomes the instance.
    static inline std::atomic<Analytics*> _instance = nullptr;
};

// The lower-case word a back end writes for a status.
std::string_view ToString(ProgressionStatus status);

}  // namespace engine
