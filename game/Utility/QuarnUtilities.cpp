/*
 * Gathers helpers for transforms, scene trees, vectors, rectangles, settings, layers, physics,
 * cameras, random values and text. The component setters share Changed, where an empty Opt means
 * that the component stays as it is. The degree versions wrap the radian ones, and the random
 * helpers draw from a generator that the caller passes in. Nothing is remembered between calls:
 * results leave by return value, output parameter or the object handed in.
 */
#include "game/Utility/QuarnUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Brevane {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// An empty option keeps the current component: (1, 2, 3) with only y = 5 becomes (1, 5, 3).
engine::Vec3 Changed(engine::Vec3 v, QuarnUtilities::Opt x, QuarnUtilities::Opt y,
                     QuarnUtilities::Opt z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

// Walks depth first, adding a match before its descendants and searching below it too. The node
// the walk starts from is not tested.
void CollectWithTag(const engine::Scenode& parent, const std::string& tag,
                    std::vector<engine::Scenode*>& out) {
    for (engine::Scenode* child : parent.children()) {
        if (child->CompareTag(tag)) {
            out.push_back(child);
        }
        CollectWithTag(*child, tag, out);
    }
}
}  // namespace

void QuarnUtilities::CopyPositionAndRotatationFrom(engine::Transform& transform,
                                                   const engine::Transform& source) {
    transform.setPosition(source.position());
    transform.setRotation(source.rotation());
}

void QuarnUtilities::CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                        const engine::Transform& source) {
    transform.setLocalPosition(source.localPosition());
    transform.setLocalRotation(source.localRotation());
}

engine::Transform& QuarnUtilities::SetPosition(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setPosition(Changed(transform.position(), x, y, z));
    return transform;
}

engine::Transform& QuarnUtilities::SetLocalPosition(engine::Transform& transform, Opt x, Opt y,
                                                    Opt z) {
    transform.setLocalPosition(Changed(transform.localPosition(), x, y, z));
    return transform;
}

engine::Transform& QuarnUtilities::SetLocalScale(engine::Transform& transform, Opt x, Opt y,
                                                 Opt z) {
    transform.setLocalScale(Changed(transform.localScale(), x, y, z));
    return transform;
}

engine::Transform& QuarnUtilities::SetLossyScale(engine::Transform& transform, Opt x, Opt y,
                                                 Opt z) {
    // Read before the local scale is reset, or omitted axes would lose their present value.
    const engine::Vec3 target = Changed(transform.lossyScale(), x, y, z);
    // With a local scale of one, lossyScale shows what the parents alone contribute. For parents
    // at 2 and a target of 6 the local scale becomes 3; a parent scale of 0 would leave nothing to
    // divide by.
    transform.setLocalScale(engine::Vec3::One());
    const engine::Vec3 parents = transform.lossyScale();
    transform.setLocalScale({target.x / parents.x, target.y / parents.y, target.z / parents.z});
    return transform;
}

engine::Transform& QuarnUtilities::SetEulerAngles(engine::Transform& transform, Opt x, Opt y,
                                                  Opt z) {
    transform.setEulerAngles(Changed(transform.eulerAngles(), x, y, z));
    return transform;
}

engine::Transform& QuarnUtilities::SetLocalEulerAngles(engine::Transform& transform, Opt x, Opt y,
                                                       Opt z) {
    transform.setLocalEulerAngles(Changed(transform.localEulerAngles(), x, y, z));
    return transform;
}

engine::Transform& QuarnUtilities::DestroyAllChildren(engine::Transform& transform) {
    engine::Scenode& node = transform.node();
    for (engine::Scenode* child : node.children()) {
        node.world().Destroy(*child);
    }
    return transform;
}

engine::Transform& QuarnUtilities::DisableAllChildren(engine::Transform& transform) {
    for (engine::Scenode* child : transform.node().children()) {
        child->SetActive(false);
    }
    return transform;
}

engine::Scenode* QuarnUtilities::FindParentWithTag(const engine::Scenode& childObject,
                                                   const std::string& tag) {
    // Starts at the parent, so childObject itself is never the answer; the nearest match wins.
    for (engine::Scenode* node = childObject.parent(); node; node = node->parent()) {
        if (node->CompareTag(tag)) {
            return node;
        }
    }
    return nullptr;
}

std::vector<engine::Scenode*> QuarnUtilities::FindObjectsWithTag(const engine::Scenode& parent,
                                                                 const std::string& tag) {
    std::vector<engine::Scenode*> found;
    CollectWithTag(parent, tag, found);
    return found;
}

void QuarnUtilities::ScaleAround(engine::Transform& target, const engine::Vec3& pivot,
                                 const engine::Vec3& newScale) {
    // The pivot is in the parent's space, like localPosition. With pivot 2, position 4 and a scale
    // going from 1 to 3, the ratio is 3 and the new position 2 + 2 * 3 = 8. The ratio needs the
    // old scale, so it is taken before the write, and the old x must not be 0.
    const engine::Vec3 p = target.localPosition();
    // The ratio comes from x alone: uniform scales are assumed.
    const float ratio = newScale.x / target.localScale().x;
    target.setLocalScale(newScale);
    target.setLocalPosition(pivot + (p - pivot) * ratio);
}

void QuarnUtilities::AssignLayerToHierarchy(engine::Scenode& scenode, int layer) {
    // An inactive node stops the walk, so it and all its descendants keep their layers.
    if (!scenode.activeInHierarchy()) {
        return;
    }
    scenode.setLayer(layer);
    for (engine::Scenode* child : scenode.children()) {
        AssignLayerToHierarchy(*child, layer);
    }
}

void QuarnUtilities::StripCloneFromName(engine::Scenode& scenode) {
    scenode.setName(GetNameWithoutClone(scenode));
}

std::string QuarnUtilities::GetNameWithoutClone(const engine::Scenode& scenode) {
    const std::string& name = scenode.name();
    // Cuts at the first marker and drops what follows: Rock(Clone)(Clone) becomes Rock. Without a
    // marker find gives npos and the whole name is kept; a space before the marker stays.
    return name.substr(0, name.find("(Clone)"));
}

engine::Vec2 QuarnUtilities::Change2(engine::Vec2 vector, Opt x, Opt y) {
    return {x.value_or(vector.x), y.value_or(vector.y)};
}

engine::Vec3 QuarnUtilities::Change3(engine::Vec3 vector, Opt x, Opt y, Opt z) {
    return Changed(vector, x, y, z);
}

Vec4 QuarnUtilities::Change4(Vec4 vector, Opt x, Opt y, Opt z, Opt w) {
    return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z), w.value_or(vector.w)};
}

engine::Vec2 QuarnUtilities::RotateRad(engine::Vec2 v, float angleRad) {
    // Counterclockwise with y up: (1, 0) by a quarter turn becomes (0, 1).
    const float c = std::cos(angleRad), s = std::sin(angleRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vec2 QuarnUtilities::RotateDeg(engine::Vec2 v, float angleDeg) {
    return RotateRad(v, angleDeg * kDegreesToRadians);
}

engine::Vec2 QuarnUtilities::CreateVector2AngleRad(float angleRad) {
    return {std::cos(angleRad), std::sin(angleRad)};
}

engine::Vec2 QuarnUtilities::CreateVector2AngleDeg(float angleDeg) {
    return CreateVector2AngleRad(angleDeg * kDegreesToRadians);
}

float QuarnUtilities::GetAngleRad(const engine::Vec3& vector) {
    // The result lies in -pi to pi and z is ignored: (0, -1, 0) gives about -1.571.
    return std::atan2(vector.y, vector.x);
}

float QuarnUtilities::GetAngleDeg(const engine::Vec3& vector) {
    return GetAngleRad(vector) * kRadiansToDegrees;
}

bool QuarnUtilities::V3Equal(const engine::Vec3& a, const engine::Vec3& b, float tolerancy) {
    // The tolerance is held against the squared distance, so 0.01 accepts vectors less than 0.1
    // apart. The comparison is strict: with 0, even equal vectors fail.
    return (a - b).SqrMagnitude() < tolerancy;
}

engine::Vec2 QuarnUtilities::XZ(const engine::Vec3& vector) {
    return {vector.x, vector.z};
}

engine::Quat QuarnUtilities::ClampRotation(const engine::Quat& q, const engine::Vec3& bounds) {
    auto clampAxis = [&](float component, float bound) {
        // Dividing by w gives the tangent of half the axis angle; the factor doubles the arc
        // tangent and converts it to degrees. A quotient of 1 means 90 degrees, which a bound of
        // 60 cuts to 60, and the tangent of half of that is 0.577. Bounds must not be negative, as
        // clamp needs its low end first.
        const float angle = std::clamp(114.59156f * std::atan(component / q.w), -bound, bound);
        return std::tan(angle * 0.008726646f);
    };
    // The components are quotients by w, so w becomes 1 and normalizing restores unit length.
    return engine::Quat(clampAxis(q.x, bounds.x), clampAxis(q.y, bounds.y),
                        clampAxis(q.z, bounds.z), 1.0f)
        .Normalized();
}

engine::Color QuarnUtilities::Change(engine::Color color, Opt r, Opt g, Opt b, Opt a) {
    return {r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

engine::Color QuarnUtilities::ChangeAlpha(engine::Color color, float a) {
    color.a = a;
    return color;
}

engine::Vec2 QuarnUtilities::RandomPosition(const Rect& rect, float extendDistance,
                                            engine::Random& random) {
    const float e = extendDistance;
    return {random.Range(rect.xMin - e, rect.xMax() + e),
            random.Range(rect.yMin - e, rect.yMax() + e)};
}

Rect QuarnUtilities::RandomSubRect(const Rect& rect, float width, float height,
                                   engine::Random& random) {
    // Cutting the size to the rectangle keeps the ranges below in order. A piece 4 wide in a
    // rectangle from 0 to 10 gets a centre from 2 to 8.
    const float w = std::min(rect.width, width);
    const float h = std::min(rect.height, height);
    const float cx = random.Range(rect.xMin + w * 0.5f, rect.xMax() - w * 0.5f);
    const float cy = random.Range(rect.yMin + h * 0.5f, rect.yMax() - h * 0.5f);
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

engine::Vec2 QuarnUtilities::Clamp2(const Rect& rect, engine::Vec2 position, float extendDistance) {
    // A negative distance shrinks the rectangle, but by no more than half its smaller side, since
    // clamp needs low <= high.
    const float e = extendDistance;
    return {std::clamp(position.x, rect.xMin - e, rect.xMax() + e),
            std::clamp(position.y, rect.yMin - e, rect.yMax() + e)};
}

engine::Vec3 QuarnUtilities::Clamp3(const Rect& rect, engine::Vec3 position, float extendDistance) {
    const engine::Vec2 clamped = Clamp2(rect, {position.x, position.y}, extendDistance);
    return {clamped.x, clamped.y, position.z};
}

Rect QuarnUtilities::Extend(const Rect& rect, float extendDistance) {
    const float e = extendDistance;
    // Both sides move, so the size grows by twice the distance: 10 wide from 0 with 1 becomes 12
    // wide from -1.
    return {rect.xMin - e, rect.yMin - e, rect.width + 2.0f * e, rect.height + 2.0f * e};
}

// Unlike the members above, a positive distance shrinks the rectangle here.
bool QuarnUtilities::Contains(const Rect& rect, engine::Vec2 position, float extendDistance) {
    const float e = extendDistance;
    // Strict tests leave the edge itself outside.
    return rect.xMin + e < position.x && position.x < rect.xMax() - e &&
           rect.yMin + e < position.y && position.y < rect.yMax() - e;
}

std::array<engine::Vec2, 4> QuarnUtilities::GetCornerPoints(const Rect& rect) {
    return {engine::Vec2(rect.xMin, rect.yMin), engine::Vec2(rect.xMax(), rect.yMin),
            engine::Vec2(rect.xMax(), rect.yMax()), engine::Vec2(rect.xMin, rect.yMax())};
}

bool QuarnUtilities::StorvelGetBool(engine::SettingsStore& store, std::string_view key,
                                    bool defaultValue) {
    // Only a stored 1 reads as true; 0 and other numbers read as false.
    return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void QuarnUtilities::StorvelSetBool(engine::SettingsStore& store, std::string_view key,
                                    bool value) {
    store.SetInt(key, value ? 1 : 0);
}

bool QuarnUtilities::ContainsLayer(engine::LayerMask mask, int layer) {
    // The remainder of a negative layer is brought into 0..31, as a five-bit shift count.
    return (mask.value & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
}

int QuarnUtilities::LayerMaskToInt(engine::LayerMask mask) {
    int layer = 0;
    // Counts the shifts down to the top bit, so the highest layer wins: masks 8 and 10 both give
    // 3. An empty mask gives 0, the same as layer 0.
    for (std::uint32_t v = mask.value; v > 1; v >>= 1) {
        ++layer;
    }
    return layer;
}

engine::Bounds QuarnUtilities::CombineColliderBounds(
    const std::vector<engine::Collider*>& colliders) {
    // Starting from the first collider keeps the origin out of the box, which a default Bounds
    // would include. The list must not be empty.
    engine::Bounds combined = colliders.front()->bounds();
    for (const engine::Collider* collider : colliders) {
        const engine::Bounds b = collider->bounds();
        combined.Encapsulate(b.Min());
        combined.Encapsulate(b.Max());
    }
    return combined;
}

void QuarnUtilities::GetCapsuleCastData(const engine::CapsuleCollider& characterController,
                                        const engine::Vec3& origin, engine::Vec3& point1,
                                        engine::Vec3& point2, float& radius) {
    const engine::Vec3 s = characterController.transform().lossyScale();
    radius = characterController.radius() * s.x;
    // The two points are the centres of the end spheres, so both radii come off the height: height
    // 2 and radius 0.5 leave 1 between them. The radius follows the x scale alone.
    const float h = s.y * characterController.height() - 2.0f * radius;
    const engine::Vec3& c = characterController.center();
    // The scaled centre is added without rotation, so the capsule is taken as upright.
    point1 = origin + engine::Vec3(s.x * c.x, s.y * c.y, s.z * c.z) +
             engine::Vec3(0.0f, -1.0f, 0.0f) * (h / 2.0f);
    point2 = point1 + engine::Vec3::Up() * h;
}

float QuarnUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity,
                                           float angle) {
    // The projectile equation solved for speed, with angle in radians and yOffset as the height of
    // the launch above the landing point. Distance 10, gravity 10, offset 0 and 45 degrees give a
    // speed of 10. The sum under the last root has to be positive: a target too high for the angle
    // has no finite speed.
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

engine::Vec2 QuarnUtilities::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera,
                                                                  float distance,
                                                                  float aspectRatio) {
    const float aspect = aspectRatio == 0.0f ? camera.aspect() : aspectRatio;
    // Half the vertical angle spans half the height. A field of view of 90 degrees at distance 5
    // gives 2 * 1 * 5 = 10, and an aspect of 1.5 makes the width 15.
    const float h = 2.0f * std::tan(camera.fieldOfView / 2.0f * kDegreesToRadians) * distance;
    return {aspect * h, h};
}

engine::Vec2 QuarnUtilities::RandomOnUnitCircle(engine::Random& random) {
    return CreateVector2AngleRad(random.Range(0.0f, 6.2831855f));
}

float QuarnUtilities::RandomSign(engine::Random& random) {
    return random.Value() < 0.5f ? -1.0f : 1.0f;
}

bool QuarnUtilities::RandomBool(engine::Random& random) {
    return random.Value() < 0.5f;
}

float QuarnUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
    // The result is not clamped: mapping 0..10 to 100..200 sends 5 to 150 and 15 to 250. from1 and
    // to1 must differ, or the divisor is 0.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool QuarnUtilities::RoughlyEqual(float a, float b, float threshold) {
    return std::abs(a - b) < threshold;
}

void QuarnUtilities::AppendNonAlloc(std::string& s, int i) {
    if (i == 0) {
        s += digits[0];
        return;
    }
    // The magnitude is taken unsigned, so the lowest int has one too.
    std::uint32_t magnitude = static_cast<std::uint32_t>(i);
    if (i < 0) {
        s += '-';
        magnitude = 0u - magnitude;
    }
    std::uint32_t place = 1;
    // Finds the weight of the leading digit: for 507 place stops at 100, and the loop below writes
    // 5, 0, 7. Dividing magnitude, rather than growing place past it, avoids overflow with ten
    // digits.
    while (magnitude / place >= 10u) {
        place *= 10u;
    }
    for (; place > 0; place /= 10u) {
        s += digits[(magnitude / place) % 10u];
    }
}

engine::Vec2 QuarnUtilities::WorldToCanvasPosition(const engine::Canvas& canvas,
                                                   const engine::RectTransform& canvasRect,
                                                   const engine::Camera& camera,
                                                   const engine::Vec3& position) {
    const engine::Vec3 screen = camera.WorldToScreenPoint(position);
    const int width = camera.pixelWidth(), height = camera.pixelHeight();
    const engine::ScreenRect rect = canvasRect.ScreenRectOn(width, height);
    const float scale = canvas.ScaleFor(width, height);
    // The pivot is worked out in screen pixels, the space of the projected point; dividing by the
    // canvas scale then gives canvas units. A point 200 pixels right of the pivot at scale 2 comes
    // out at x = 100.
    const engine::Vec2 pivot(rect.x + canvasRect.pivot.x * rect.width,
                             rect.y + canvasRect.pivot.y * rect.height);
    return {(screen.x - pivot.x) / scale, (screen.y - pivot.y) / scale};
}

}  // namespace Brevane
