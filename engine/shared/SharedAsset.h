#pragma once

#include <string>
#include <utility>

namespace engine {

// A named asset that lives for the whole game, outside any World.
class SharedAsset {
public:
    explicit SharedAsset(std::string name = {}) : _name(std::move(name)) {}
    virtual ~SharedAsset() = default;
    SharedAsset(const SharedAsset&) = delete;
    SharedAsset& operator=(const SharedAsset&) = delete;

    const std::string& name() const { return _name; }

private:
    std::string _name;
};

}  // namespace engine
