/*
 * Samples a launch parabola into points, hands them to the line renderer and sets one dot on each
 * point. OnStart must find the line renderer first, since OnUpdate does nothing without it. While
 * isTrajectoryVisible is set, each update either redraws the arc, through RenderArc and then
 * PlaceDot, or hides the dots when the line is disabled. The show and hide methods switch only the
 * line, so the dots follow on the next such update.
 */
#include "game/Utility/Trajectory.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

// The pointers are kept, not copied, so what they point to must outlive their use here. Values are
// read again on each redraw; a null one falls back to 0 for the two alpha settings and 1 for the
// radius.
void Trajectory::SetDotSettings(engine::SharedVar<float>* deltaTransparency,
                                engine::SharedVar<float>* maxTransparency,
                                engine::SharedVar<float>* dotRadius) {
    deltaTransparencyTrajectory = deltaTransparency;
    maxTransparencyTrajectory = maxTransparency;
    dotRadiusTrajectory = dotRadius;
}

void Trajectory::OnStart() {
    lineRenderer = node().GetComponent<engine::LineRenderer>();
    // Gives positions() `resolution` + 1 default points before the first arc is drawn.
    position.assign(static_cast<std::size_t>(resolution + 1), engine::Vec3());
}

void Trajectory::OnUpdate() {
    if (!isTrajectoryVisible || !lineRenderer) {
        return;
    }
    if (lineRenderer->enabled()) {
        RenderArc(speed, angle, resolution);
        return;
    }
    for (const engine::Ref<engine::Scenode>& dot : dotsGO) {
        if (dot) {
            dot->SetActive(false);
        }
    }
}

void Trajectory::HideTrajectory() {
    if (lineRenderer) {
        lineRenderer->setEnabled(false);
    }
}

void Trajectory::ShowTrajectory() {
    if (lineRenderer) {
        lineRenderer->setEnabled(isTrajectoryVisible);
    }
}

float Trajectory::TrajectoryDistance(float speed, float angle, float gravity, float initialHeight) {
    const float rise = std::sin(angle) * speed;
    // With speed 10, 30 degrees, gravity 9.81 and no height, rise is 5 and the range is 0.883 * (5
    // + 5), about 8.83.
    return std::cos(angle) * speed / gravity *
           (rise + std::sqrt(2.0f * gravity * initialHeight + rise * rise));
}

float Trajectory::Gravity() const {
    const auto* physics = world().GetSystem<engine::PhysicsWorld>();
    // World gravity points down with a negative y; the formulas here need it positive.
    return -(physics ? physics->gravity().y : -9.81f);
}

engine::Vec3 Trajectory::GetLaunchVelocity() const {
    const float theta = angle * kDegreesToRadians;
    const float range = TrajectoryDistance(speed, theta, Gravity(), 0.0f);
    engine::Vec3 ahead = engine::Vec3::Forward() * range;
    ahead.y = 0.0f;
    // Normalizing drops the length of the range and leaves a unit horizontal direction, beside
    // which tan(theta) is the matching climb. At 30 degrees and speed 10 the result is 5 up and
    // about 8.66 ahead.
    const engine::Vec3 h = ahead.Normalized();
    return engine::Vec3(h.x, std::tan(theta), h.z).Normalized() * speed;
}

void Trajectory::RenderArc(float arcSpeed, float arcAngle, int numberOfLines) {
    const float theta = arcAngle * kDegreesToRadians;
    const float g = Gravity();
    // A line of n pieces has n + 1 ends, so a resolution of 10 gives 11 points.
    const std::size_t count = static_cast<std::size_t>(numberOfLines + 1);
    lineRenderer->setPositionCount(static_cast<int>(count));
    position.resize(count);
    const float range = TrajectoryDistance(arcSpeed, theta, g, 0.0f);
    const float horizontalSpeed = arcSpeed * std::cos(theta);
    for (std::size_t i = 0; i < count; ++i) {
        const float z = range * (static_cast<float>(i) / static_cast<float>(numberOfLines));
        // Height as a function of distance, with time eliminated; it comes back to 0 at z = range.
        const float y =
            z * std::tan(theta) - g * z * z / (2.0f * horizontalSpeed * horizontalSpeed);
        position[i] = {0.0f, y, z};
        lineRenderer->SetPosition(static_cast<int>(i), position[i]);
    }
    const float delta = deltaTransparencyTrajectory ? deltaTransparencyTrajectory->Value() : 0.0f;
    const float floor = maxTransparencyTrajectory ? maxTransparencyTrajectory->Value() : 0.0f;
    // Starts one step too high because the loop subtracts before use, so the first dot gets alpha
    // 1.
    float alpha = delta + 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        alpha -= delta;
        if (alpha < floor) {
            alpha = floor;
        }
        PlaceDot(i, alpha);
    }
}

// Dots are made once and reused; those beyond a shorter arc stay as they were.
void Trajectory::PlaceDot(std::size_t index, float alpha) {
    // RenderArc counts up from 0, so adding one dot is enough to make the index valid.
    if (index >= dotsGO.size()) {
        dotsGO.emplace_back(&world().Instantiate(dotPrefab));
    }
    engine::Scenode* dot = dotsGO[index].Get();
    if (!dot) {
        return;
    }
    dot->SetParent(node().parent(), false);
    dot->transform().setLocalPosition(position[index]);
    const float radius = dotRadiusTrajectory ? dotRadiusTrajectory->Value() : 1.0f;
    dot->transform().setLocalScale(engine::Vec3::One() * radius);
    if (auto* renderer = dot->GetComponent<engine::MeshRenderer>()) {
        if (engine::Material* material = renderer->material()) {
            engine::Color color = material->color();
            color.a = alpha;
            material->setColor(color);
        }
    }
    dot->SetActive(true);
}
