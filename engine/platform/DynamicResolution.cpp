#include "engine/platform/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kStepSize = 0.1f;
// A display at 60 Hz spaces its frames by the budget almost to the microsecond once a window's
// frames are averaged; more than this is frames missing their refresh.
constexpr float kLateShare = 1.02f;
constexpr float kSpareShare = 0.8f;
// Far over the budget, two steps at once: a fresh page on a slow phone should not spend seconds
// on frames it cannot afford.
constexpr float kFarLateShare = 1.5f;
// A frame this long is a hitch (loading, a hidden tab), not what drawing costs.
constexpr float kHitchSeconds = 0.25f;
constexpr int kFewestFrames = 3;

}  // namespace

DynamicResolution::DynamicResolution(Settings settings)
    : _settings(settings), _retryWait(settings.retrySeconds) {
    const float lowest = std::clamp(settings.minimumScale, 0.0f, 1.0f);
    _lowestStep = static_cast<int>(std::floor((1.0f - lowest) / kStepSize + 1e-4f));
}

float DynamicResolution::scale() const {
    return 1.0f - kStepSize * static_cast<float>(_step);
}

void DynamicResolution::ForgetFrames() {
    _windowSeconds = 0.0f;
    _slowestFrame = 0.0f;
    _windowFrames = 0;
}

bool DynamicResolution::AddFrame(float seconds) {
    if (!(seconds > 0.0f) || seconds > kHitchSeconds) {
        return false;
    }
    _windowSeconds += seconds;
    _slowestFrame = std::max(_slowestFrame, seconds);
    ++_windowFrames;
    if (_windowSeconds < _settings.windowSeconds || _windowFrames < kFewestFrames) {
        return false;
    }
    const Verdict verdict = Judge();
    _sinceChange += _windowSeconds;
    ForgetFrames();
    return Decide(verdict);
}

// The window's mean without its slowest frame, so that one hitch does not cost sharpness.
DynamicResolution::Verdict DynamicResolution::Judge() const {
    const float mean = (_windowSeconds - _slowestFrame) / static_cast<float>(_windowFrames - 1);
    const float budget = _settings.budgetSeconds;
    if (mean > budget * kFarLateShare) {
        return Verdict::FarLate;
    }
    if (mean > budget * kLateShare) {
        return Verdict::Late;
    }
    return mean < budget * kSpareShare ? Verdict::Spare : Verdict::InBudget;
}

bool DynamicResolution::Decide(Verdict verdict) {
    const bool tried = _trying;
    _trying = false;
    if (verdict == Verdict::Late || verdict == Verdict::FarLate) {
        if (tried) {
            // Back to the scale that was in budget, however late the try came.
            _retryWait = std::min(_retryWait * 2.0f, _settings.longestRetrySeconds);
            return StepBy(1);
        }
        return StepBy(verdict == Verdict::FarLate ? 2 : 1);
    }
    if (tried) {
        _retryWait = _settings.retrySeconds;
    }
    if (verdict == Verdict::Spare) {
        return StepBy(-1);
    }
    if (_step > 0 && _sinceChange >= _retryWait) {
        _trying = true;
        return StepBy(-1);
    }
    return false;
}

bool DynamicResolution::StepBy(int steps) {
    const int next = std::clamp(_step + steps, 0, _lowestStep);
    _sinceChange = 0.0f;
    if (next == _step) {
        return false;
    }
    _step = next;
    return true;
}

}  // namespace engine
