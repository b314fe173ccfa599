#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Several worlds may be alive at once (tests); each reads only its own cameras.
std::vector<VirtualCamera*>& LiveCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
std::uint64_t nextLiveOrder = 1;
}  // namespace

void VirtualCamera::CollectLive(const World& world, std::vector<VirtualCamera*>& out) {
    out.clear();
    for (VirtualCamera* camera : LiveCameras()) {
        if (&camera->world() == &world) {
            out.push_back(camera);
        }
    }
}

void VirtualCamera::OnEnable() {
    _liveSince = nextLiveOrder++;
    _placed = false;
    LiveCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(LiveCameras(), this);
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
