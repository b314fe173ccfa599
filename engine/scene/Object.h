#pragma once

#include <memory>

namespace engine {

// Anything a Ref can point at. The life token dies with the object, which is how every
// reference learns that its target is gone without the object tracking its referrers.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<void> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

}  // namespace engine
