#pragma once

#include <array>
#include <string>

namespace engine {

// The 32 named layers of a World. Layer 0 is "Default"; other names get a layer the first
// time they are asked for.
class Layers {
public:
    static constexpr int kCount = 32;

    Layers() { _names[0] = "Default"; }

    // -1 when every layer is taken.
    int NameToLayer(const std::string& name);
    int Find(const std::string& name) const;
    const std::string& LayerToName(int layer) const { return _names.at(layer); }

private:
    std::array<std::string, kCount> _names;
};

}  // namespace engine
