#pragma once

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"
#include "engine/shared/SharedVar.h"

// Previews the ballistic arc of a launch at `speed` and `angle` (degrees of elevation) as a
// line through `resolution` + 1 points plus a row of dots that fade one step each, and gives
// the matching launch velocity. The arc lies in the plane x = 0 of the line's space, along +z.
class Trajectory : public engine::Behaviour {
public:
    int resolution = 10;
    float speed = 10.0f;
    float angle = 30.0f;
    engine::Ref<engine::Scenode> target;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isTrajectoryVisible = false;
    std::vector<engine::Ref<engine::Scenode>> dotsGO;
    engine::Template dotPrefab;

    void HideTrajectory();
    void ShowTrajectory();
    // The horizontal range; `angle` in radians, `gravity` positive.
    static float TrajectoryDistance(float speed, float angle, float gravity, float initialHeight);
    engine::Vec3 GetLaunchVelocity() const;

    void SetDotSettings(engine::SharedVar<float>* deltaTransparency,
                        engine::SharedVar<float>* maxTransparency,
                        engine::SharedVar<float>* dotRadius);
    const std::vector<engine::Vec3>& positions() const { return position; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void RenderArc(float arcSpeed, float arcAngle, int numberOfLines);
    void PlaceDot(std::size_t index, float alpha);
    float Gravity() const;

    std::vector<engine::Vec3> position;
    engine::SharedVar<float>* deltaTransparencyTrajectory = nullptr;
    engine::SharedVar<float>* maxTransparencyTrajectory = nullptr;
    engine::SharedVar<float>* dotRadiusTrajectory = nullptr;
};
