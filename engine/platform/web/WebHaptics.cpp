#include "engine/platform/web/WebHaptics.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>

#include "engine/scene/World.h"

// clang-format off
EM_JS(void, gambit_vibrate, (const int* pattern, int count), {
    if (!navigator.vibrate) return;
    var steps = [];
    for (var i = 0; i < count; i++) steps.push(HEAP32[(pattern >> 2) + i]);
    navigator.vibrate(steps);
});
// clang-format on

namespace engine {

namespace {

// Milliseconds on, off, on...: impacts are one buzz by weight, outcomes a rhythm.
struct Pattern {
    std::array<int, 5> steps;
    int count;
};

Pattern PatternOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {{8}, 1};
        case HapticKind::Success:
            return {{20, 60, 20}, 3};
        case HapticKind::Warning:
            return {{30, 80, 30}, 3};
        case HapticKind::Failure:
            return {{40, 60, 40, 60, 40}, 5};
        case HapticKind::LightImpact:
            return {{12}, 1};
        case HapticKind::MediumImpact:
            return {{25}, 1};
        case HapticKind::HeavyImpact:
            return {{40}, 1};
        case HapticKind::RigidImpact:
            return {{30}, 1};
        case HapticKind::SoftImpact:
            return {{18}, 1};
        case HapticKind::None:
            break;
    }
    return {{}, 0};
}

void Vibrate(const Pattern& pattern) {
    if (pattern.count > 0) {
        gambit_vibrate(pattern.steps.data(), pattern.count);
    }
}

}  // namespace

Haptics& Haptics::AddDeviceHaptics(World& world) {
    return world.AddSystem<WebHaptics>();
}

// A vibration the browser was told to keep up would outlast the switch.
void WebHaptics::OnSwitchingOff() {
    StopBuzz();
}

void WebHaptics::Buzz(HapticKind kind) {
    Vibrate(PatternOf(kind));
}

// The browser's vibration has no strength or sharpness: it buzzes for the duration, unless the
// intensity asks for no buzz at all.
void WebHaptics::BuzzContinuous(float intensity, float, float duration) {
    if (intensity > 0.0f && duration > 0.0f) {
        Vibrate({{static_cast<int>(std::lround(duration * 1000.0f))}, 1});
    }
}

void WebHaptics::StopBuzz() {
    Vibrate({{0}, 1});
}

}  // namespace engine
