/*
 * Gathers static helpers that share no mutable state, so calls need no set-up and no particular
 * order. Data passes through the arguments: transforms, nodes and the settings store are worked on
 * by reference, while helpers that compute a vector, colour or rectangle return it as a new value.
 * Randomness comes from the generator the caller passes in. The templates have their bodies here
 * because each caller instantiates them, and they build on each other: AddComponent hands its new
 * component to GetCopyOf, and RandomElement relies on HasElements for its null and empty checks.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Utility/Rect.h"
#include "game/Utility/Vec4.h"

namespace engine {
// These classes appear below only behind references and pointers, so declaring them is enough. An
// inline body here that used their members would need the full headers.
class Camera;
class Canvas;
class CapsuleCollider;
class Collider;
class RectTransform;
class SettingsStore;
class Transform;
}  // namespace engine

namespace Brevane {

// Small helpers over transforms, nodes, vectors, rotations, colours, rectangles, layers, the
// settings store, launch physics, cameras and text. "Change" functions replace the components
// they are given and keep the others; those that return the transform return the one they were
// given, for chaining.
class QuarnUtilities {
public:
    using Opt = std::optional<float>;
    // A digit's value is also its index, so digits[7] is '7'.
    static constexpr std::string_view digits = "0123456789";

    static void CopyPositionAndRotatationFrom(engine::Transform& transform,
                                              const engine::Transform& source);
    static void CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                   const engine::Transform& source);
    // The axes are positional, so {} holds the place of one left unset: SetPosition(t, {}, 2.0f)
    // supplies y alone. 0.0f counts as a supplied value, not as unset.
    static engine::Transform& SetPosition(engine::Transform& transform, Opt x = {}, Opt y = {},
                                          Opt z = {});
    static engine::Transform& SetLocalPosition(engine::Transform& transform, Opt x = {}, Opt y = {},
                                               Opt z = {});
    static engine::Transform& SetLocalScale(engine::Transform& transform, Opt x = {}, Opt y = {},
                                            Opt z = {});
    static engine::Transform& SetLossyScale(engine::Transform& transform, Opt x = {}, Opt y = {},
                                            Opt z = {});
    static engine::Transform& SetEulerAngles(engine::Transform& transform, Opt x = {}, Opt y = {},
                                             Opt z = {});
    static engine::Transform& SetLocalEulerAngles(engine::Transform& transform, Opt x = {},
                                                  Opt y = {}, Opt z = {});
    static engine::Transform& DestroyAllChildren(engine::Transform& transform);
    static engine::Transform& DisableAllChildren(engine::Transform& transform);
    static engine::Scenode* FindParentWithTag(const engine::Scenode& childObject,
                                              const std::string& tag);
    static std::vector<engine::Scenode*> FindObjectsWithTag(const engine::Scenode& parent,
                                                            const std::string& tag);
    static void ScaleAround(engine::Transform& target, const engine::Vec3& pivot,
                            const engine::Vec3& newScale);
    static void AssignLayerToHierarchy(engine::Scenode& scenode, int layer);
    static void StripCloneFromName(engine::Scenode& scenode);
    // Takes the node as const and hands the name back as a separate string, whereas
    // StripCloneFromName takes a node it may modify and returns nothing.
    static std::string GetNameWithoutClone(const engine::Scenode& scenode);

    // For each component, the first T on its node; nodes without one are skipped.
    template <class T>
    static std::vector<T*> GetItemsAsT(const std::vector<engine::Component*>& components) {
        // Entries must not be null, as each one is dereferenced. The result can be shorter than
        // the input, so indices do not line up, and two components on one node give the same T
        // twice.
        std::vector<T*> items;
        for (const engine::Component* component : components) {
            if (T* item = component->node().GetComponent<T>()) {
                items.push_back(item);
            }
        }
        return items;
    }
    // Copies other's settings into comp when both are exactly the same type. C++ has no
    // reflection: the type names its copyable fields in `CopyFieldsFrom(const T&)`.
    template <class T>
    static T* GetCopyOf(engine::Component& comp, const engine::Component& other) {
        // typeid on a reference compares the runtime types, so a base and a class derived from it
        // do not match, even when both could be viewed as T.
        if (typeid(comp) != typeid(other)) {
            return nullptr;
        }
        // The check above only shows that the two objects match each other. The casts also
        // establish that they are T, and give null if they are not.
        T* target = dynamic_cast<T*>(&comp);
        const T* source = dynamic_cast<const T*>(&other);
        if (!target || !source) {
            return nullptr;
        }
        // The call goes through T, so T must make CopyFieldsFrom accessible here.
        target->CopyFieldsFrom(*source);
        return target;
    }
    template <class T>
    static T* AddComponent(engine::Scenode& go, const T& toAdd) {
        // The component is added before GetCopyOf compares types, so a null result still leaves
        // the new component on the node.
        return GetCopyOf<T>(go.AddComponent<T>(), toAdd);
    }
    // Every active T under every root node, root by root, depth-first within each.
    template <class T>
    static std::vector<T*> FindInterfaces(const engine::World& world) {
        std::vector<engine::Scenode*> roots;
        world.CollectRoots(roots);
        std::vector<T*> found, under;
        for (const engine::Scenode* root : roots) {
            root->GetComponentsInChildren(under);
            for (T* item : under) {
                // T itself must offer isActiveAndEnabled, since the call is made through a T
                // pointer.
                if (item->isActiveAndEnabled()) {
                    found.push_back(item);
                }
            }
        }
        return found;
    }

    // The vector is a copy, so the caller's own is untouched and the result must be used. Changing
    // (3, 4) with x as {} and y as 0.0f gives (3, 0).
    static engine::Vec2 Change2(engine::Vec2 vector, Opt x = {}, Opt y = {});
    static engine::Vec3 Change3(engine::Vec3 vector, Opt x = {}, Opt y = {}, Opt z = {});
    static Vec4 Change4(Vec4 vector, Opt x = {}, Opt y = {}, Opt z = {}, Opt w = {});
    // Both units are plain floats, so only the Rad or Deg suffix tells them apart: a half turn is
    // about 3.14159 for one and 180 for the other.
    static engine::Vec2 RotateRad(engine::Vec2 v, float angleRad);
    static engine::Vec2 RotateDeg(engine::Vec2 v, float angleDeg);
    static engine::Vec2 CreateVector2AngleRad(float angleRad);
    static engine::Vec2 CreateVector2AngleDeg(float angleDeg);
    static float GetAngleRad(const engine::Vec3& vector);
    static float GetAngleDeg(const engine::Vec3& vector);
    static bool V3Equal(const engine::Vec3& a, const engine::Vec3& b, float tolerancy);
    static engine::Vec2 XZ(const engine::Vec3& vector);
    static engine::Quat ClampRotation(const engine::Quat& q, const engine::Vec3& bounds);

    static engine::Color Change(engine::Color color, Opt r = {}, Opt g = {}, Opt b = {},
                                Opt a = {});
    static engine::Color ChangeAlpha(engine::Color color, float a);

    static engine::Vec2 RandomPosition(const Rect& rect, float extendDistance,
                                       engine::Random& random);
    static Rect RandomSubRect(const Rect& rect, float width, float height, engine::Random& random);
    static engine::Vec2 Clamp2(const Rect& rect, engine::Vec2 position, float extendDistance);
    static engine::Vec3 Clamp3(const Rect& rect, engine::Vec3 position, float extendDistance);
    static Rect Extend(const Rect& rect, float extendDistance);
    static bool Contains(const Rect& rect, engine::Vec2 position, float extendDistance);
    static std::array<engine::Vec2, 4> GetCornerPoints(const Rect& rect);

    static bool StorvelGetBool(engine::SettingsStore& store, std::string_view key,
                               bool defaultValue);
    static void StorvelSetBool(engine::SettingsStore& store, std::string_view key, bool value);

    static bool ContainsLayer(engine::LayerMask mask, int layer);
    static int LayerMaskToInt(engine::LayerMask mask);
    // Precondition: `colliders` is not empty.
    static engine::Bounds CombineColliderBounds(const std::vector<engine::Collider*>& colliders);
    // `point1`, `point2` and `radius` are outputs, passed as references that can be written to;
    // the collider and `origin` are read-only.
    static void GetCapsuleCastData(const engine::CapsuleCollider& characterController,
                                   const engine::Vec3& origin, engine::Vec3& point1,
                                   engine::Vec3& point2, float& radius);
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
    static engine::Vec2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera,
                                                             float distance, float aspectRatio);

    static engine::Vec2 RandomOnUnitCircle(engine::Random& random);
    static float RandomSign(engine::Random& random);
    static bool RandomBool(engine::Random& random);
    // All five arguments are floats, so the compiler cannot catch a swapped pair. The order is
    // both bounds of the first range, then both of the second.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static bool RoughlyEqual(float a, float b, float threshold);
    template <class T>
    static bool HasElements(const std::vector<T>* array) {
        // A null pointer counts as having no elements, so callers can test an optional list in one
        // step.
        return array && !array->empty();
    }
    template <class T>
    static const T* RandomElement(const std::vector<T>* items, engine::Random& random) {
        // Null and empty lists both give null, so callers must check the result before using it.
        if (!HasElements(items)) {
            return nullptr;
        }
        // Returns without drawing from `random`, so a list of one leaves the generator's sequence
        // where it was.
        if (items->size() == 1) {
            return &items->front();
        }
        // The size is passed as the upper bound, which relies on Range excluding it: with 3 items
        // the valid indices are 0, 1 and 2. The pointer refers to an element inside the vector, so
        // it must not be kept past a change that moves or removes that element.
        return &(
            *items)[static_cast<std::size_t>(random.Range(0, static_cast<int>(items->size())))];
    }
    // Appends `i` in decimal without building a temporary string.
    static void AppendNonAlloc(std::string& s, int i);
    // The point of `canvasRect` (reference pixels from its pivot) under `position` as `camera`
    // sees it. The canvases here are screen overlays, so no camera takes part in the second step.
    static engine::Vec2 WorldToCanvasPosition(const engine::Canvas& canvas,
                                              const engine::RectTransform& canvasRect,
                                              const engine::Camera& camera,
                                              const engine::Vec3& position);
};

}  // namespace Brevane
