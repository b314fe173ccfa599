/*
 * Checks the catalogue of props by instantiating its templates in a world and inspecting the
 * copies' components, vertices and materials. Props have to be purely visual, leave the pieces'
 * way clear and share materials by colour. Each test creates the catalogue before the world, so
 * the templates outlive the copies made from them.
 */
#include "game/Procedural/PropCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "game/Procedural/PropMeshes.h"

namespace {

TEST(PropCatalogue, EveryPropIsColouredMeshesOnly) {
    const PropCatalogue catalogue;
    engine::World world;
    for (std::string_view name : PropNames::kAll) {
        SCOPED_TRACE(std::string(name));
        const engine::Template* prop = catalogue.Find(std::string(name));
        // Stops the test at a missing prop, because the next lines dereference the pointer.
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->name, name);
        engine::Scenode& copy = world.Instantiate(*prop);
        std::vector<engine::MeshRenderer*> renderers;
        copy.GetComponentsInChildren(renderers);
        EXPECT_GE(renderers.size(), 2u) << "at least two colours";
        for (engine::MeshRenderer* renderer : renderers) {
            auto* filter = renderer->node().GetComponent<engine::MeshFilter>();
            ASSERT_TRUE(filter && filter->mesh());
            EXPECT_GT(filter->mesh()->vertexCount(), 0);
            ASSERT_NE(renderer->sharedMaterial(), nullptr);
        }
        std::vector<engine::Collider*> colliders;
        copy.GetComponentsInChildren(colliders);
        EXPECT_TRUE(colliders.empty()) << "a prop never stops a piece or reaches a sensor";
        std::vector<engine::Behaviour*> behaviours;
        copy.GetComponentsInChildren(behaviours);
        EXPECT_TRUE(behaviours.empty());
    }
    EXPECT_EQ(catalogue.Find("tower"), nullptr);
    EXPECT_EQ(catalogue.Find("Posts"), nullptr) << "names are matched exactly";
}

TEST(PropCatalogue, PropsKeepOffTheRoadOrSpanItOverheadOrLieFlatOnIt) {
    // columns: prop, whether it may cross the road above the pieces' heads, whether it may
    // lie flat on the deck
    struct Case {
        const char* name;
        bool overhead;
        bool flat;
    } cases[] = {
        {"startGate", true, false}, {"finishArch", true, false},  {"posts", false, false},
        {"flags", false, false},    {"boardTiles", false, false}, {"roadEdge", false, true},
    };
    const PropCatalogue catalogue;
    engine::World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scenode& copy = world.Instantiate(*catalogue.Find(c.name));
        std::vector<engine::MeshFilter*> filters;
        copy.GetComponentsInChildren(filters);
        int onRoad = 0;
        for (engine::MeshFilter* filter : filters) {
            for (const engine::Vec3& v : filter->mesh()->vertices()) {
                // Vertices at or beyond the roadside, left or right, may have any height. The
                // tolerance keeps one placed exactly on the boundary from counting as on the road
                // through rounding.
                if (std::abs(v.x) >= PropMeshes::kRoadsideX - 1e-4f) {
                    continue;
                }
                ++onRoad;
                const bool above = v.y >= PropMeshes::kClearance - 1e-4f;
                const bool flat = v.y <= 0.1f;
                // Over the road a vertex passes only in the way its prop is allowed: for roadEdge
                // a height of 0.05 passes and 0.2 fails, while a startGate vertex must be up at
                // kClearance.
                EXPECT_TRUE((c.overhead && above) || (c.flat && flat))
                    << "vertex at " << v.x << ", " << v.y << ", " << v.z;
            }
        }
        // This works both ways: posts, flags and boardTiles may have no vertex over the road,
        // while the gate, the arch and the road edge must have at least one, so a prop that stops
        // reaching the road fails too.
        EXPECT_EQ(onRoad > 0, c.overhead || c.flat);
    }
}

// Merged copies draw a material at once: two materials of one colour would split the draw.
TEST(PropCatalogue, PropsOfOneColourShareOneMaterial) {
    const PropCatalogue catalogue;
    engine::World world;
    std::vector<const engine::Material*> seen;
    for (std::string_view name : PropNames::kAll) {
        std::vector<engine::MeshRenderer*> renderers;
        world.Instantiate(*catalogue.Find(std::string(name))).GetComponentsInChildren(renderers);
        for (const engine::MeshRenderer* renderer : renderers) {
            const engine::Material* material = renderer->sharedMaterial().get();
            for (const engine::Material* other : seen) {
                // Fails only for two different material objects of equal colour; meeting the same
                // object again passes.
                EXPECT_TRUE(other == material || other->color() != material->color())
                    << name << " has its own material of a colour another prop has";
            }
            // Each material is kept once, so together with the check above the final count is also
            // the number of distinct colours.
            if (std::find(seen.begin(), seen.end(), material) == seen.end()) {
                seen.push_back(material);
            }
        }
    }
    EXPECT_EQ(seen.size(), 5u) << "light, dark, red, gold and blue";
}

}  // namespace
