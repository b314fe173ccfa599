/*
 * Checks the world poses that transforms keep against poses recomputed from local values alone. A
 * small tree goes through a list of changes, and after each one the position, scale and rotation
 * of all five nodes are compared. The changes build on one another, so their order matters: a
 * later step starts from the tree and the kept poses that earlier steps left.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using engine::Quat;
using engine::Scenode;
using engine::Transform;
using engine::Vec3;

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The world pose worked out afresh from the locals up the parents, to hold the kept one to.
Pose FromTheRoot(const Scenode& node) {
    // Reads local values only. Asking for a world value here would compare the kept pose with
    // itself.
    const Transform& t = node.transform();
    if (!node.parent()) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    const Pose above = FromTheRoot(*node.parent());
    // The parent's scale acts first, then its rotation, then its position. Scales multiply axis by
    // axis, so rotation between levels has no effect on the scale result.
    return {above.position + above.rotation * Vec3::Scale(above.scale, t.localPosition()),
            above.rotation * t.localRotation(), Vec3::Scale(above.scale, t.localScale())};
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// World poses are kept between reads: every change of a node, of a node above it or of its
// parent must reach what is read next, whatever was read before.
TEST(TransformTest, KeptWorldPosesFollowEveryChangeAboveAndOfTheParent) {
    engine::World world;
    Scenode& root = world.CreateNode("Root");
    Scenode& a = world.CreateNode("A", &root);
    Scenode& b = world.CreateNode("B", &a);
    Scenode& c = world.CreateNode("C", &b);
    Scenode& d = world.CreateNode("D", &root);
    const std::vector<Scenode*> nodes{&root, &a, &b, &c, &d};
    a.transform().setLocalPosition({1, 0, 0});
    b.transform().setLocalPosition({0, 2, 0});
    c.transform().setLocalPosition({0, 0, 3});
    d.transform().setLocalPosition({-2, 0, 1});

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The first entry changes nothing: its pass reads all the poses once, so that the real changes
    // after it meet poses already kept.
    const Step steps[] = {
        {"nothing changed yet", [] {}},
        {"the root moves",
         [&] {
             root.transform().setLocalPosition({5, -1, 2});
         }},
        {"a middle node turns",
         [&] {
             a.transform().setLocalRotation(Quat::Euler({0, 90, 0}));
         }},
        {"the root scales",
         [&] {
             root.transform().setLocalScale({2, 1, 0.5f});
         }},
        {"a middle node is put at a world point",
         [&] {
             // The comparison shows that the world position agrees with the locals this call
             // wrote, not that the node landed on the point asked for.
             b.transform().setPosition({0, 4, 4});
         }},
        {"a leaf changes parent keeping its pose", [&] { c.SetParent(&d, true); }},
        {"its new parent moves",
         [&] {
             d.transform().setLocalPosition({7, 7, 7});
         }},
        {"a node leaves the tree", [&] { b.SetParent(nullptr, false); }},
        {"a node turns by angles",
         [&] {
             a.transform().setLocalEulerAngles({10, 20, 30});
         }},
        {"a node looks at a point",
         [&] {
             d.transform().LookAt({0, 0, 50});
         }},
        {"the root is turned in the world",
         [&] {
             // By now c hangs under d and b has no parent, so this must reach a, d and c while b
             // stays put.
             root.transform().setRotation(Quat::Euler({0, 0, 45}));
         }},
        {"a node comes back under a leaf", [&] { b.SetParent(&c, false); }},
        {"the root is translated",
         [&] {
             root.transform().Translate({0, 1, 0});
         }},
    };
    for (const Step& step : steps) {
        step.change();
        for (const Scenode* node : nodes) {
            const Pose expected = FromTheRoot(*node);
            SCOPED_TRACE(std::string(step.what) + ", node " + node->name());
            ExpectNear(node->transform().position(), expected.position, "position");
            ExpectNear(node->transform().lossyScale(), expected.scale, "scale");
            const Quat r = node->transform().rotation();
            // A quaternion and its negative are the same rotation, so the dot product may be 1 or
            // -1.
            EXPECT_NEAR(std::abs(Quat::Dot(r, expected.rotation)), 1.0f, 1e-5f) << "rotation";
        }
    }
}

}  // namespace
