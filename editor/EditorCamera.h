#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/WorldSystem.h"

namespace engine {
class Camera;
}

// The editor's view of the level: from behind and above at a fixed angle, looking at a point on
// the ground, as far from it as the wheel sets. As a system added before the renderer, it puts
// the main camera there once the game's own camera rig has had its say for the frame.
class EditorCamera : public engine::WorldSystem {
public:
    static constexpr float kPitchDegrees = 58.0f;
    static constexpr float kNearest = 8.0f;
    static constexpr float kFarthest = 260.0f;

    engine::Vec3 target{0.0f, 0.0f, 20.0f};
    float distance = 45.0f;
    // Off while the level is played: the game's camera leads.
    bool active = true;

    // Each notch brings the view an eighth nearer (or farther).
    void Zoom(float notches);
    // Moves the view over the ground by `shift`.
    void Pan(const engine::Vec3& shift);

    engine::Vec3 Position() const;
    // Where the ray through `screen` meets the level plane at `height`; nothing when it looks
    // away from it.
    std::optional<engine::Vec3> GroundPoint(const engine::Camera& camera, engine::Vec2 screen,
                                            float height) const;

    void OnRender(engine::World& world) override;
};
