#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

namespace engine {

class World;

// A place the real camera can be put: it rides along with `follow` at `followOffset` and turns
// toward `lookAt`. Its own node's transform is the pose it offers. A CameraBrain shows the live
// virtual camera of the highest priority and blends when that changes.
class VirtualCamera : public Component {
public:
    Ref<Scenode> follow;
    Ref<Scenode> lookAt;
    int priority = 10;
    // In the follow target's own axes, so the camera stays behind a target that turns.
    Vec3 followOffset{0.0f, 3.0f, -6.0f};
    // Seconds to close most (about 63 %) of the gap to where it should be; 0 snaps.
    float damping = 0.0f;

    // Places the node for this frame. The brain calls it for every live camera once a frame.
    void UpdatePose(float deltaTime);
    // The next update places the camera where it should be at once, without damping.
    void Snap() { _placed = false; }
    Vec3 position() const;
    Quat rotation() const;
    // The order in which cameras went live: of equal priorities the latest wins.
    std::uint64_t liveSince() const { return _liveSince; }

    // The live (enabled, on an active node) virtual cameras of `world`, in no particular order.
    static void CollectLive(const World& world, std::vector<VirtualCamera*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 DesiredPosition() const;

    std::uint64_t _liveSince = 0;
    bool _placed = false;  // false until the first update after going live: that one snaps
};

}  // namespace engine
