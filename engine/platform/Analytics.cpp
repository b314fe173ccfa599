/*
 * Keeps the running-instance pointer by atomic compare-and-swap, and turns statuses into words.
 */
#include "engine/platform/Analytics.h"

namespace engine {

Analytics::Analytics() {
    Analytics* none = nullptr;
    // Takes the slot only while it is null, so a later service leaves the first in place.
    _instance.compare_exchange_strong(none, this);
}

Analytics::~Analytics() {
    Analytics* self = this;
    // Destroying a service that is not the instance leaves the slot alone.
    _instance.compare_exchange_strong(self, nullptr);
}

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

}  // namespace engine
