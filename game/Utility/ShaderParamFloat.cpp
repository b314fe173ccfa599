/*
 * Steps a float parameter and holds it at its final value.
 */
#include "game/Utility/ShaderParamFloat.h"

#include <cmath>

void ShaderParamFloat::Update(float value) {
    const float next = currentValue + value;
    // With a final value of 1, a step of 0.5 from 0.75 reaches 1.25 and is replaced by exactly 1,
    // which the equality test in IsCompleted depends on.
    currentValue = std::abs(next) > std::abs(finalValue) ? finalValue : next;
}
