/*
 * Checks how still scenery is merged into fewer draws: first which node trees qualify, then what
 * geometry comes out. The fixture builds small trees in a world of its own, where the shown nodes
 * share one triangle mesh and use one of two materials. The second test hands whole trees to a
 * batch with Add, calls Build once, and compares the cells, materials, index counts and corner
 * positions with values worked out by hand. Nothing is drawn.
 */
#include "engine/render/StaticBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Overrides nothing, so a tree holding it is turned down for the component's presence, not for
// anything it does.
class Idle : public Behaviour {};

// One triangle in the x-y plane at the origin, facing -z.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

class StaticBatchTest : public ::testing::Test {
protected:
    // Each node made here adds the same three corners, so a merged mesh should hold three vertices
    // per shown node.
    Scenode& Shown(const std::shared_ptr<Material>& material, Scenode* parent = nullptr) {
        Scenode& node = world.CreateNode("Shown", parent);
        node.AddComponent<MeshFilter>().setMesh(triangle);
        node.AddComponent<MeshRenderer>().setSharedMaterial(material);
        return node;
    }

    World world;
    std::shared_ptr<Mesh> triangle = Triangle();
    // Neither material is given a colour; the tests tell the two apart by pointer alone.
    std::shared_ptr<Material> red = Material::Create("Standard");
    std::shared_ptr<Material> blue = Material::Create("Standard");
};

TEST_F(StaticBatchTest, OnlyTreesThatDoNothingButShowMeshesMayBeMerged) {
    // columns: what the tree holds besides a shown mesh at its root, whether it may be merged
    struct Case {
        const char* note;
        void (*add)(Scenode& root, Scenode& child);
        bool mergeable;
    } cases[] = {
        {"nothing else", [](Scenode&, Scenode&) {}, true},
        {"a behaviour on a child", [](Scenode&, Scenode& child) { child.AddComponent<Idle>(); },
         false},
        {"a collider on the root",
         [](Scenode& root, Scenode&) { root.AddComponent<BoxCollider>(); }, false},
        {"a renderer's own override",
         [](Scenode& root, Scenode&) {
             MaterialPropertyBlock block;
             block.SetColor("_Tint", Color::White());
             root.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
         },
         false},
    };
    for (const Case& c : cases) {
        Scenode& root = Shown(red);
        // The child is created in every case, so the first case also shows that a bare child node
        // does not stop a merge.
        c.add(root, world.CreateNode("Child", &root));
        EXPECT_EQ(StaticBatch::OnlyShowsMeshes(root), c.mergeable) << c.note;
    }
    EXPECT_FALSE(StaticBatch::OnlyShowsMeshes(world.CreateNode("Empty")))
        << "nothing shown, nothing to merge";
}

TEST_F(StaticBatchTest, CopiesOfASquareBecomeOneMeshWithASubmeshPerMaterial) {
    Scenode& first = Shown(red);
    first.transform().setPosition({-2, 0, 5});  // across the origin from the second
    Shown(blue, &first);                        // a part in another colour, at its parent's place
    Scenode& second = Shown(red);
    second.transform().setPosition({20, 2, 5});
    second.transform().setRotation(Quat::Euler(0, 90, 0));
    Scenode& far = Shown(blue);
    far.transform().setPosition({200, 0, 5});

    // With squares 64 wide, x = -2 and x = 20 must land together, which a grid line at x = 0 would
    // prevent, while x = 200 must land elsewhere.
    StaticBatch batch(64.0f);
    for (Scenode* root : {&first, &second, &far}) {
        batch.Add(*root);
    }
    const std::vector<StaticBatch::Cell> cells = batch.Build();
    // A wrong count ends the test here, since the lines below index both cells.
    ASSERT_EQ(cells.size(), 2u) << "the far copy lies in a square of its own";
    const StaticBatch::Cell& near = cells[0];
    ASSERT_EQ(near.materials.size(), 2u);
    EXPECT_EQ(near.materials[0], red) << "materials in the order they were met";
    EXPECT_EQ(near.materials[1], blue);
    // Three triangles of three corners: the first copy, its blue child and the second copy.
    EXPECT_EQ(near.mesh->vertexCount(), 9);
    EXPECT_EQ(near.mesh->GetIndexCount(0), 6u) << "both red triangles in one draw";
    EXPECT_EQ(near.mesh->GetIndexCount(1), 3u);
    // The second copy's triangle stands where the copy did, turned with it: its third corner
    // (1, 0, 0) swings to (0, 0, -1) and its normal from -z to -x.
    const std::vector<std::uint32_t>& reds = near.mesh->GetTriangles(0);
    // Indices 0 to 2 belong to the first red triangle and 3 to 5 to the second, so entry 5 is the
    // second copy's third corner: (0, 0, -1) plus its position (20, 2, 5) gives (20, 2, 4).
    const Vec3 corner = near.mesh->vertices()[reds[5]];
    EXPECT_NEAR(corner.x, 20.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 4.0f, 1e-4f);
    const Vec3 normal = near.mesh->normals()[reds[5]];
    EXPECT_NEAR(normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(normal.z, 0.0f, 1e-4f);
    EXPECT_NEAR(near.mesh->bounds().Max().x, 20.0f, 1e-4f) << "bounds cover the copies";
    EXPECT_NEAR(near.mesh->bounds().Min().z, 4.0f, 1e-4f);
    EXPECT_EQ(cells[1].mesh->vertexCount(), 3);
    ASSERT_EQ(cells[1].materials.size(), 1u);
    EXPECT_EQ(cells[1].materials[0], blue);
}

}  // namespace
}  // namespace engine
