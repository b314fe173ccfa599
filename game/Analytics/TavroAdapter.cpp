#include "game/Analytics/TavroAdapter.h"

#include <cstdint>

namespace Brevane {

namespace {

// Decimal, at least three digits, zero-padded, the minus sign ahead of the padding: 7 gives
// "007", -7 gives "-007". Widened first so that the smallest int has a magnitude.
std::string ThreeDigits(int number) {
    const std::int64_t wide = number;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return wide < 0 ? "-" + digits : digits;
}

}  // namespace

void TavroAdapter::Tavro_LevelStart() {
    Report(engine::ProgressionStatus::Start);
}

void TavroAdapter::Tavro_LevelComplete() {
    Report(engine::ProgressionStatus::Complete);
}

void TavroAdapter::Tavro_LevelFail() {
    Report(engine::ProgressionStatus::Fail);
}

// The counter is read at the moment of the event, so a report that comes after the counter
// moved on names the new level.
std::string TavroAdapter::GetLevelProgressionString() const {
    return prefix + ThreeDigits(CurrentLevel->Value());
}

void TavroAdapter::Report(engine::ProgressionStatus status) const {
    engine::Analytics* analytics = TavroInstance();
    if (analytics == nullptr) {
        return;
    }
    analytics->RecordProgression(status, GetLevelProgressionString(), 0);
}

}  // namespace Brevane
