#pragma once

#include <string>

// A named material parameter with the value an animation ends at. `currentValue` is not part
// of the saved settings: it starts at zero and nothing resets it, so a parameter that already
// reached its end writes that end again at once when restarted.
template <class T>
class ShaderParamInfo {
public:
    virtual ~ShaderParamInfo() = default;

    std::string param;
    float duration = 1.0f;  // kept with the settings; the animation does not read it
    T initialValue{};       // likewise
    T finalValue{};

    virtual void Start() {}
    virtual void Update(T /*value*/) {}
    virtual bool IsCompleted() const { return false; }
    virtual T CurrentValue() const { return currentValue; }

protected:
    T currentValue{};
};
