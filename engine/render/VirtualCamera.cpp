#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Shared by every world, though only the order within one world counts: a world runs on one
// thread, and the numbers one thread draws keep rising.
std::atomic<std::uint64_t> nextLiveOrder{1};
}  // namespace

void VirtualCamera::CollectLive(const World& world, std::vector<VirtualCamera*>& out) {
    ActiveRegistry<VirtualCamera>::Collect(world, out);
}

void VirtualCamera::OnEnable() {
    _liveSince = nextLiveOrder++;
    _placed = false;
    ActiveRegistry<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() {
    ActiveRegistry<VirtualCamera>::Remove(this);
}

Vec3 VirtualCamera::position() const {
    return transform().position();
}

Quat VirtualCamera::rotation() const {
    return transform().rotation();
}

Vec3 VirtualCamera::DesiredPosition() const {
    if (!follow) {
        return transform().position();
    }
    const Transform& target = follow->transform();
    return target.position() + target.TransformDirection(followOffset);
}

void VirtualCamera::UpdatePose(float deltaTime) {
    Vec3 desired = DesiredPosition();
    Vec3 current = transform().position();
    if (_placed && damping > 0.0f) {
        // Frame-rate independent: the same gap closes in the same time at any frame rate.
        float share = 1.0f - std::exp(-deltaTime / damping);
        desired = current + (desired - current) * share;
    }
    _placed = true;
    transform().setPosition(desired);
    if (lookAt) {
        Vec3 toTarget = lookAt->transform().position() - desired;
        if (toTarget.Normalized() != Vec3::Zero()) {
            transform().setRotation(Quat::LookRotation(toTarget));
        }
    }
}

}  // namespace engine
