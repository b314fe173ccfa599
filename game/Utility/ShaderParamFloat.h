#pragma once

#include "game/Utility/ShaderParamInfo.h"

// A float parameter that climbs by what Update is given and stops exactly at `finalValue`
// once its magnitude would pass that of `finalValue`.
class ShaderParamFloat : public ShaderParamInfo<float> {
public:
    void Start() override { currentValue = initialValue; }
    void Update(float value) override;
    bool IsCompleted() const override { return currentValue == finalValue; }
};
