/*
 * Runs a table of move, turn and reset calls on an adapter and compares where the target ends up,
 * in world and in local space. The rig puts the target under a shifted and turned parent, then
 * runs one frame before handing the adapter over. The whole table is run twice, once with the
 * adapter on the moved node itself and once with it on another node that points at the moved one;
 * both must give the same result.
 */
#include "game/Utility/TransfomInspectorAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/World.h"
#include "support/Vec3Near.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The moved node sits under a parent that is shifted and turned, so that every world move
// reads differently from its local twin.
struct AdapterRig {
    engine::World world;
    engine::Scenode& parent = world.CreateNode("parent");
    engine::Scenode& moved = world.CreateNode("moved", &parent);
    // Filled in by the constructor body, since the node that carries the adapter depends on
    // targetElsewhere.
    TransfomInspectorAdapter* adapter = nullptr;

    explicit AdapterRig(bool targetElsewhere) {
        parent.transform().setPosition({10, 0, 0});
        parent.transform().setEulerAngles({0, 90, 0});
        moved.transform().setLocalPosition({1, 2, 3});
        moved.transform().setLocalEulerAngles({0, 0, 30});
        engine::Scenode& holder = targetElsewhere ? world.CreateNode("holder") : moved;
        adapter = &holder.AddComponent<TransfomInspectorAdapter>();
        if (targetElsewhere) {
            adapter->target = &moved;
        }
        // The target is assigned before this frame, and the reset cases expect a start of (13, 2,
        // -1), which is the moved node's place and not the holder's.
        world.Frame(0.0f);
    }
};

TEST(TransfomInspectorAdapter, EachOperationMovesOrTurnsItsTargetInWorldOrLocalSpace) {
    // Both positions are compared, so a call that works in the wrong space fails even if one of
    // the two happens to match. The rotation is given in local space alone.
    struct Case {
        const char* name;
        std::function<void(TransfomInspectorAdapter&)> call;
        Vec3 worldPosition;
        Vec3 localPosition;
        Vec3 localEuler;  // degrees
    };
    // Under the parent, local (x, y, z) stands at world (10 + z, y, -x).
    const Vec3 startWorld{13, 2, -1};
    // With the parent turned 90 degrees about y, a world target converts back as local (-z, y, x -
    // 10): world (4, 5, 6) is local (-6, 5, -6). World yaws lose the parent's 90, so RotateTo 135
    // leaves 45 locally and ResetRotation leaves -90.
    const Case cases[] = {
        {"MoveTo",
         [](auto& a) {
             a.MoveTo({4, 5, 6});
         },
         {4, 5, 6},
         {-6, 5, -6},
         {0, 0, 30}},
        {"MoveToLocal",
         [](auto& a) {
             a.MoveToLocal({4, 5, 6});
         },
         {16, 5, -4},
         {4, 5, 6},
         {0, 0, 30}},
        {"ResetPosition", [](auto& a) { a.ResetPosition(); }, {0, 0, 0}, {0, 0, -10}, {0, 0, 30}},
        {"ResetLocalPosition",
         [](auto& a) { a.ResetLocalPosition(); },
         {10, 0, 0},
         {0, 0, 0},
         {0, 0, 30}},
        {"ResetStartPosition after a move",
         [](auto& a) {
             a.MoveTo({4, 5, 6});
             a.ResetStartPosition();
         },
         startWorld,
         {1, 2, 3},
         {0, 0, 30}},
        {"ResetStartLocalPosition takes the start as local",
         [](auto& a) { a.ResetStartLocalPosition(); },
         {9, 2, -13},
         startWorld,
         {0, 0, 30}},
        {"SetStartPosition replaces the start",
         [](auto& a) {
             a.SetStartPosition({4, 5, 6});
             a.ResetStartPosition();
         },
         {4, 5, 6},
         {-6, 5, -6},
         {0, 0, 30}},
        {"ResetLocalRotation",
         [](auto& a) { a.ResetLocalRotation(); },
         startWorld,
         {1, 2, 3},
         {0, 0, 0}},
        {"ResetRotation undoes the parent's turn too",
         [](auto& a) { a.ResetRotation(); },
         startWorld,
         {1, 2, 3},
         {0, -90, 0}},
        {"RotateToLocal",
         [](auto& a) {
             a.RotateToLocal({0, 45, 0});
         },
         startWorld,
         {1, 2, 3},
         {0, 45, 0}},
        {"RotateTo",
         [](auto& a) {
             a.RotateTo({0, 135, 0});
         },
         startWorld,
         {1, 2, 3},
         {0, 45, 0}},
    };
    for (bool targetElsewhere : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (targetElsewhere ? ", target set" : ", own node"));
            // A fresh rig per case keeps one call's move, or a replaced start position, out of the
            // next.
            AdapterRig rig(targetElsewhere);
            c.call(*rig.adapter);
            const engine::Transform& moved = rig.moved.transform();
            ExpectVec3Near(moved.position(), c.worldPosition);
            ExpectVec3Near(moved.localPosition(), c.localPosition);
            const Quat expected = Quat::Euler(c.localEuler);
            // A quaternion and its negative stand for the same turn, so the dot product may come
            // out near 1 or near -1; the absolute value accepts both.
            EXPECT_NEAR(std::abs(Quat::Dot(moved.localRotation(), expected)), 1.0f, 1e-4f);
        }
    }
}

}  // namespace
