/*
 * Moves its own node to the pose of the best live virtual camera, after bringing the poses of all
 * live ones up to date. A change of best starts a blend, which SwitchTo sets up and ShowPose eases
 * through. A pending cut shows the best camera at once.
 */
#include "engine/render/CameraBrain.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Frame times arrive as floats: a blend of whole frames ends on its last frame.
constexpr double kClockTolerance = 1e-6;
}  // namespace

void CameraBrain::OnAfterUpdate() {
    const float deltaTime = world().time().deltaTime();
    VirtualCamera::CollectLive(world(), _live);
    for (VirtualCamera* camera : _live) {
        if (_cutPending) {
            camera->Snap();
        }
        camera->UpdatePose(deltaTime);
    }
    VirtualCamera* best = PickBest();
    if (!best) {
        return;  // nothing to show: the camera stays where it is
    }
    // Cleared only here, so a cut pending while no camera is live waits for the first one.
    if (_cutPending) {
        _cutPending = false;
        _active = best;
        _blending = false;
    } else if (best != _active.Get()) {
        SwitchTo(*best);
    } else if (_blending) {
        _blendElapsed += deltaTime;
    }
    ShowPose();
}

VirtualCamera* CameraBrain::PickBest() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _live) {
        // On equal priority the larger liveSince() wins: 7 beats 3.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->liveSince() > best->liveSince())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera& camera) {
    // A switch in mid-blend takes no source camera: it starts from the pose on show, or the
    // picture would jump.
    _blendSource = _blending ? nullptr : _active;
    _blendFromPosition = transform().position();
    _blendFromRotation = transform().rotation();
    _active = &camera;
    // The very first camera is a cut: there is nothing to blend from.
    _blending = _hasShown && blendTime > 0.0f;
    _blendElapsed = 0.0;
}

void CameraBrain::ShowPose() {
    Vec3 position = _active->position();
    Quat rotation = _active->rotation();
    // With a blendTime of 0.5, an elapsed 0.4999995 already ends the blend.
    if (_blending && _blendElapsed + kClockTolerance >= blendTime) {
        _blending = false;
    }
    if (_blending) {
        // The source may still be moving, so its pose is read anew; without one the stored pose
        // holds.
        if (_blendSource) {
            _blendFromPosition = _blendSource->position();
            _blendFromRotation = _blendSource->rotation();
        }
        float t = EaseValue(blendEase, static_cast<float>(_blendElapsed / blendTime));
        position = Vec3::Lerp(_blendFromPosition, position, t);
        rotation = Quat::Slerp(_blendFromRotation, rotation, t);
    }
    transform().setPosition(position);
    transform().setRotation(rotation);
    _hasShown = true;
}

}  // namespace engine
