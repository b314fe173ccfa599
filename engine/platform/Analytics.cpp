#include "engine/platform/Analytics.h"

namespace engine {

Analytics::Analytics() {
    if (_instance == nullptr) {
        _instance = this;
    }
}

Analytics::~Analytics() {
    if (_instance == this) {
        _instance = nullptr;
    }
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
