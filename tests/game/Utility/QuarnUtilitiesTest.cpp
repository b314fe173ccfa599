/*
 * Checks a collection of stateless helpers for names, rectangles, random picks, vectors, angles,
 * layers, transforms, hierarchies and colliders, mostly against numbers worked out by hand.
 * Helpers that need nodes get a small world of their own, and those that use chance get a seeded
 * generator. No frame is played anywhere: the helpers act at once, so results are read straight
 * after each call.
 */
#include "game/Utility/QuarnUtilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Utility/TransformExtension.h"
#include "support/Vec3Near.h"

namespace {

using Brevane::QuarnUtilities;
using Brevane::Rect;
using engine::Vec2;
using engine::Vec3;

TEST(QuarnUtilities, NameWithoutCloneStopsAtTheFirstMarker) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Pawn(Clone)", "Pawn"},        {"Pawn (Clone)", "Pawn "},  // the blank stays
        {"Pawn(Clone)(Clone)", "Pawn"}, {"Pawn", "Pawn"},
        {"Pawn(clone)", "Pawn(clone)"},  // compared byte for byte
    };
    engine::World world;
    for (const Case& c : cases) {
        engine::Scenode& node = world.CreateNode(c.name);
        // The first helper returns the shortened name, the second writes it to the node. The order
        // matters, as afterwards the marker is gone.
        EXPECT_EQ(QuarnUtilities::GetNameWithoutClone(node), c.expected) << c.name;
        QuarnUtilities::StripCloneFromName(node);
        EXPECT_EQ(node.name(), c.expected);
    }
}

TEST(QuarnUtilities, ContainsIsStrictAndShrinksWithTheDistanceWhileTheOthersGrow) {
    const Rect rect{0, 0, 10, 4};
    struct Case {
        Vec2 point;
        float e;
        bool inside;
    };
    // With e = 1 the inside runs from 1 to 9 in x and from 1 to 3 in y, borders excluded. With e =
    // -1 it runs from -1 to 11 in x.
    const Case cases[] = {
        {{5, 2}, 0, true},    {{0, 2}, 0, false},      // on the border
        {{10, 4}, 0, false},  {{0.5f, 2}, 1, false},   // just inside, but within e of the border
        {{1.5f, 2}, 1, true}, {{-0.5f, 2}, -1, true},  // a negative e grows it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuarnUtilities::Contains(rect, c.point, c.e), c.inside)
            << c.point.x << "," << c.point.y << " e " << c.e;
    }
    // Here a positive distance widens the rectangle, the opposite of Contains: x may be -1 to 11
    // and y -1 to 5, so (-5, 9) becomes (-1, 5).
    EXPECT_EQ(QuarnUtilities::Clamp2(rect, {-5, 9}, 1), Vec2(-1, 5));
    EXPECT_EQ(QuarnUtilities::Clamp3(rect, {20, -3, 7}, 0), Vec3(10, 0, 7));
    // Two units on every side move the corner to (-2, -2) and add four to both sizes.
    EXPECT_EQ(QuarnUtilities::Extend(rect, 2), (Rect{-2, -2, 14, 8}));
    const auto corners = QuarnUtilities::GetCornerPoints(rect);
    EXPECT_EQ(corners[1], Vec2(10, 0));
    EXPECT_EQ(corners[3], Vec2(0, 4));
}

TEST(QuarnUtilities, RandomRectanglesAndPositionsStayInsideTheirBounds) {
    engine::Random random(5);
    const Rect rect{2, 3, 10, 6};
    // A requested size larger than the rectangle is cut down to it, which leaves the whole
    // rectangle as the result.
    EXPECT_EQ(QuarnUtilities::RandomSubRect(rect, 50, 50, random), rect);
    for (int i = 0; i < 200; ++i) {
        // A 4 by 5 piece of this 10 by 6 area can start at x 2 to 8 and y 3 to 4.
        Rect sub = QuarnUtilities::RandomSubRect(rect, 4, 5, random);
        EXPECT_EQ(sub.width, 4.0f);
        EXPECT_GE(sub.xMin, rect.xMin);
        // The far edge is a sum of start and width, so it may pass the limit by a rounding error.
        EXPECT_LE(sub.xMax(), rect.xMax() + 1e-5f);
        EXPECT_GE(sub.yMin, rect.yMin);
        EXPECT_LE(sub.yMax(), rect.yMax() + 1e-5f);
        Vec2 p = QuarnUtilities::RandomPosition(rect, 1, random);
        // The distance of 1 widens the range on both sides: 2 - 1 to 12 + 1 in x, 3 - 1 to 9 + 1
        // in y.
        EXPECT_TRUE(p.x >= 1 && p.x <= 13 && p.y >= 2 && p.y <= 10);
        EXPECT_NEAR(QuarnUtilities::RandomOnUnitCircle(random).Magnitude(), 1.0f, 1e-5f);
        EXPECT_EQ(std::abs(QuarnUtilities::RandomSign(random)), 1.0f);
    }
    std::vector<int> one{7}, none;
    // A missing list and an empty one both give null, so callers must check the result before
    // using it.
    EXPECT_EQ(QuarnUtilities::RandomElement<int>(nullptr, random), nullptr);
    EXPECT_EQ(QuarnUtilities::RandomElement(&none, random), nullptr);
    EXPECT_EQ(*QuarnUtilities::RandomElement(&one, random), 7);
}

TEST(QuarnUtilities, AppendNonAllocWritesThePlainDecimalOfEveryInt) {
    // Zero still needs a digit, 1000 has to keep its zeros, and INT_MIN has no positive
    // counterpart in an int, so it cannot simply be negated.
    const int values[] = {0, 7, -45, 1000, INT_MAX, INT_MIN};
    for (int value : values) {
        std::string text = "n=";
        QuarnUtilities::AppendNonAlloc(text, value);
        EXPECT_EQ(text, "n=" + std::to_string(value));
    }
}

TEST(QuarnUtilities, VectorAndAngleHelpers) {
    // The last argument is compared with the squared distance: 0.2 apart gives 0.04, which is over
    // 0.02.
    EXPECT_TRUE(QuarnUtilities::V3Equal({0, 0, 0}, {0.1f, 0, 0}, 0.02f));  // 0.01 < 0.02
    EXPECT_FALSE(QuarnUtilities::V3Equal({0, 0, 0}, {0.2f, 0, 0}, 0.02f));
    // An empty argument keeps the old component. In the next check the 0.0f is a real value and
    // does replace the 4.
    EXPECT_EQ(QuarnUtilities::Change3({1, 2, 3}, {}, 9.0f), Vec3(1, 9, 3));
    EXPECT_EQ(QuarnUtilities::Change4({1, 2, 3, 4}, {}, {}, {}, 0.0f), (Brevane::Vec4{1, 2, 3, 0}));
    EXPECT_EQ(QuarnUtilities::ChangeAlpha({1, 0, 0, 1}, 0.5f), engine::Color(1, 0, 0, 0.5f));
    Vec2 turned = QuarnUtilities::RotateDeg({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // The angle is taken in the x-y plane; the z of 5 has no effect.
    EXPECT_NEAR(QuarnUtilities::GetAngleDeg({0, 1, 5}), 90.0f, 1e-4f);
    EXPECT_EQ(QuarnUtilities::XZ({1, 2, 3}), Vec2(1, 3));
    // 15 is half of the way from 10 to 20, so it gives half of 100. At 30 the fraction is 2, and
    // the result runs past the target range.
    EXPECT_FLOAT_EQ(QuarnUtilities::Remap(15, 10, 20, 0, 100), 50.0f);
    EXPECT_FLOAT_EQ(QuarnUtilities::Remap(30, 10, 20, 0, 100), 200.0f);  // not clamped
    EXPECT_TRUE(QuarnUtilities::RoughlyEqual(1.0f, 1.05f, 0.1f));
    // As floats, 1.1 - 1 comes out slightly above 0.1, so this pair lies just outside the
    // tolerance.
    EXPECT_FALSE(QuarnUtilities::RoughlyEqual(1.0f, 1.1f, 0.1f));
}

TEST(QuarnUtilities, ClampRotationLimitsEachAxisOnItsOwn) {
    const engine::Quat tilted = engine::Quat::Euler(30, 0, 0);
    // The 30 degree tilt is over its limit of 10 and is cut to it; the limits of 0 allow no turn
    // about the other two axes.
    ExpectVec3Near(QuarnUtilities::ClampRotation(tilted, {10, 0, 0}).EulerAngles(), {10, 0, 0},
                   1e-3f);
    const engine::Quat mixed = engine::Quat::Euler(5, 20, 0);
    const engine::Quat clamped = QuarnUtilities::ClampRotation(mixed, {10, 0, 0});
    // The quaternion's own y and z are compared. Combining 5 and 20 degrees gives both a value, so
    // both must have been cleared.
    EXPECT_NEAR(clamped.y, 0.0f, 1e-6f);
    EXPECT_NEAR(clamped.z, 0.0f, 1e-6f);
}

// The launch angle is given in radians, and 0.7853982 is 45 degrees. Over a distance of 10 the
// speed comes to the root of 98.1, about 9.9.
TEST(QuarnUtilities, LayersMasksAndLaunchPhysics) {
    EXPECT_TRUE(QuarnUtilities::ContainsLayer(engine::LayerMask::Of(5), 5));
    EXPECT_TRUE(QuarnUtilities::ContainsLayer(engine::LayerMask::Of(5), 37));  // mod 32
    EXPECT_FALSE(QuarnUtilities::ContainsLayer(engine::LayerMask::Of(5), 4));
    // The result is the layer's index and not the mask's bits. Layers 0 and 31 are the two ends of
    // a 32-bit mask.
    EXPECT_EQ(QuarnUtilities::LayerMaskToInt(engine::LayerMask::Of(0)), 0);
    EXPECT_EQ(QuarnUtilities::LayerMaskToInt(engine::LayerMask::Of(9)), 9);
    EXPECT_EQ(QuarnUtilities::LayerMaskToInt(engine::LayerMask::Of(31)), 31);
    // A 45 degree launch over flat ground lands at v^2 / g.
    EXPECT_NEAR(QuarnUtilities::CalculateLaunchSpeed(10.0f, 0.0f, 9.81f, 0.7853982f),
                std::sqrt(98.1f), 1e-3f);
}

TEST(QuarnUtilities, TransformChangesKeepWhatIsLeftOut) {
    engine::World world;
    engine::Scenode& parent = world.CreateNode("parent");
    parent.transform().setLocalScale({2, 4, 1});
    engine::Scenode& child = world.CreateNode("child", &parent);
    QuarnUtilities::SetLocalPosition(child.transform(), 1.0f, {}, 3.0f);
    EXPECT_EQ(child.transform().localPosition(), Vec3(1, 0, 3));
    // The local scale is the wanted one divided by the parent's: 1 / 2 and 1 / 4. The z left out
    // stays at 1.
    QuarnUtilities::SetLossyScale(child.transform(), 1.0f, 1.0f, {});
    EXPECT_EQ(child.transform().localScale(), Vec3(0.5f, 0.25f, 1));
    EXPECT_EQ(child.transform().lossyScale(), Vec3(1, 1, 1));

    child.transform().setLocalScale({1, 1, 1});
    child.transform().setLocalPosition({4, 0, 0});
    // The pivot is in the parent's space, like the local position. The child lies 2 beyond it;
    // going from scale 1 to 3 makes that 6, and 2 + 6 = 8.
    QuarnUtilities::ScaleAround(child.transform(), {2, 0, 0}, {3, 3, 3});
    EXPECT_EQ(child.transform().localPosition(), Vec3(8, 0, 0));
}

TEST(QuarnUtilities, TagSearchesAndLayersWalkTheHierarchy) {
    engine::World world;
    engine::Scenode& root = world.CreateNode("root");
    root.setTag("Enemy");
    engine::Scenode& a = world.CreateNode("a", &root);
    engine::Scenode& a1 = world.CreateNode("a1", &a);
    engine::Scenode& b = world.CreateNode("b", &root);
    a.setTag("Enemy");
    a1.setTag("Enemy");
    b.setTag("Enemy");
    engine::Scenode& hidden = world.CreateNode("hidden", &b);
    hidden.SetActive(false);
    // The root carries the tag too but is left out. A branch is followed to its end before the
    // next one, so a1 comes before b.
    EXPECT_EQ(QuarnUtilities::FindObjectsWithTag(root, "Enemy"),
              (std::vector<engine::Scenode*>{&a, &a1, &b}));
    // The root would match as well; the nearest tagged ancestor wins.
    EXPECT_EQ(QuarnUtilities::FindParentWithTag(a1, "Enemy"), &a);
    EXPECT_EQ(QuarnUtilities::FindParentWithTag(root, "Enemy"), nullptr);  // itself not counted
    QuarnUtilities::AssignLayerToHierarchy(root, 3);
    EXPECT_EQ(a1.layer(), 3);
    EXPECT_EQ(hidden.layer(), 0);  // inactive: left alone
}

TEST(TransformExtension, FindDeepFindsADirectChildBeforeAnyGrandchildOfTheSameName) {
    engine::World world;
    engine::Scenode& root = world.CreateNode("root");
    engine::Scenode& first = world.CreateNode("first", &root);
    engine::Scenode& deep = world.CreateNode("hand", &first);
    engine::Scenode& shallow = world.CreateNode("hand", &root);
    // The deeper "hand" sits under the child that was created first, so a search that went down
    // each branch at once would return it instead.
    EXPECT_EQ(Brevane::TransformExtension::FindDeep(root.transform(), "hand"),
              &shallow.transform());
    EXPECT_EQ(Brevane::TransformExtension::FindDeep(first.transform(), "hand"), &deep.transform());
    // The node the search starts from counts as a match too.
    EXPECT_EQ(Brevane::TransformExtension::FindDeep(root.transform(), "root"), &root.transform());
    EXPECT_EQ(Brevane::TransformExtension::FindDeep(root.transform(), "foot"), nullptr);
}

TEST(QuarnUtilities, ColliderBoundsCombineAndCapsuleCastEndsFollowTheScale) {
    engine::World world;
    engine::Scenode& boxNode = world.CreateNode("box");
    boxNode.transform().setPosition({10, 0, 0});
    boxNode.AddComponent<engine::BoxCollider>().setSize({2, 2, 2});
    engine::Scenode& ballNode = world.CreateNode("ball");
    ballNode.AddComponent<engine::SphereCollider>().setRadius(1.0f);
    // The box covers x 9 to 11 and the ball -1 to 1, so together they reach from -1 to 11.
    const engine::Bounds all = QuarnUtilities::CombineColliderBounds(
        {boxNode.GetComponent<engine::Collider>(), ballNode.GetComponent<engine::Collider>()});
    ExpectVec3Near(all.Min(), {-1, -1, -1});
    ExpectVec3Near(all.Max(), {11, 1, 1});

    engine::Scenode& body = world.CreateNode("body");
    body.transform().setLocalScale({2, 2, 2});
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.setRadius(0.5f);
    capsule.setHeight(2.0f);
    Vec3 low, high;
    float radius = 0.0f;
    // The ends are placed around the position passed in, y 5, and not around the body, which is at
    // the origin. Scale 2 makes the radius 1 and the height 4, so the centres lie 1 below and 1
    // above.
    QuarnUtilities::GetCapsuleCastData(capsule, {0, 5, 0}, low, high, radius);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    ExpectVec3Near(low, {0, 4, 0});  // 4 tall, minus the two end balls: 2 between the centres
    ExpectVec3Near(high, {0, 6, 0});
}

}  // namespace
