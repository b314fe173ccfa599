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
// Fewer pixels must take at least this share off the frame time, or drawing is not what makes
// the frames late.
constexpr float kNoGainShare = 0.9f;
// A frame this long is a hitch (loading, a hidden tab), not what drawing costs.
constexpr float kHitchSeconds = 0.25f;
constexpr int kFewestFrames = 3;

}  // namespace

DynamicResolution::DynamicResolution(Settings settings)
    : _settings(settings), _retryWait(settings.retrySeconds) {
    // Never no pixels at all, whatever the settings say.
    const float lowest = std::clamp(settings.minimumScale, kStepSize, 1.0f);
    _lowestStep = static_cast<int>(std::floor((1.0f - lowest) / kStepSize + 1e-4f));
}

float DynamicResolution::scale() const {
    if (_settings.fixedScale > 0.0f) {
        return std::min(_settings.fixedScale, 1.0f);
    }
    return 1.0f - kStepSize * static_cast<float>(_step);
}

void DynamicResolution::ForgetFrames() {
    _windowSeconds = 0.0f;
    _slowestFrame = 0.0f;
    _windowFrames = 0;
    _longInARow = 0;
}

bool DynamicResolution::AddFrame(float seconds) {
    if (!(seconds > 0.0f) || _settings.fixedScale > 0.0f) {
        return false;
    }
    // One long frame is a hitch; a run of them is what drawing costs on this device, which
    // needs fewer pixels most of all.
    _longInARow = seconds > kHitchSeconds ? _longInARow + 1 : 0;
    if (_longInARow > 0 && _longInARow < kFewestFrames) {
        return false;
    }
    _windowSeconds += seconds;
    _slowestFrame = std::max(_slowestFrame, seconds);
    ++_windowFrames;
    if (_windowSeconds < _settings.windowSeconds || _windowFrames < kFewestFrames) {
        return false;
    }
    // The window's mean without its slowest frame, so that one hitch does not cost sharpness.
    const float mean = (_windowSeconds - _slowestFrame) / static_cast<float>(_windowFrames - 1);
    _sinceChange += _windowSeconds;
    ForgetFrames();
    return Decide(Judge(mean), mean);
}

DynamicResolution::Verdict DynamicResolution::Judge(float mean) const {
    const float budget = _settings.budgetSeconds;
    if (mean > budget * kFarLateShare) {
        return Verdict::FarLate;
    }
    if (mean > budget * kLateShare) {
        return Verdict::Late;
    }
    return mean < budget * kSpareShare ? Verdict::Spare : Verdict::InBudget;
}

bool DynamicResolution::Decide(Verdict verdict, float mean) {
    const bool tried = _trying;
    _trying = false;
    if (verdict == Verdict::Late || verdict == Verdict::FarLate) {
        return CameLate(verdict, mean, tried);
    }
    _descentMean = 0.0f;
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

bool DynamicResolution::CameLate(Verdict verdict, float mean, bool tried) {
    if (tried) {
        // Back to the scale that was in budget, however late the try came.
        _retryWait = std::min(_retryWait * 2.0f, _settings.longestRetrySeconds);
        return StepBy(1);
    }
    if (_holdingDrops && _sinceChange < _retryWait) {
        return false;
    }
    _holdingDrops = false;
    if (_descentMean == 0.0f) {
        _descentMean = mean;
        _descentStep = _step;
    }
    if (_step < _lowestStep || mean < _descentMean * kNoGainShare || _descentStep == _step) {
        return StepBy(verdict == Verdict::FarLate ? 2 : 1);
    }
    // At the fewest pixels the frames are about as late as before the first step down: what
    // holds them up is not the drawing (a browser that caps the rate at 30 a second, a busy
    // processor), so the sharpness comes back, and the next descent waits.
    _holdingDrops = true;
    _retryWait = std::min(_retryWait * 2.0f, _settings.longestRetrySeconds);
    const int back = _descentStep - _step;
    _descentMean = 0.0f;
    return StepBy(back);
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
