#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Text.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ExpectedError.h"
#include "tests/engine/render/RenderTestContext.h"

namespace engine::test {
namespace {

using RendererTest = RenderTestContext;

int Brightness(const Rgba& p) {
    return p.r + p.g + p.b;
}

TEST_F(RendererTest, MeshInFrontOfTheCameraCoversTheCentreAndLeavesTheCornersToTheSky) {
    AddMesh("Box", Box({1, 1, 1}), {Unlit(kRed)});
    Draw();
    EXPECT_TRUE(Near(Center(), kRed)) << Center();
    for (auto [x, y] :
         {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
        EXPECT_TRUE(Near(PixelAt(x, y), kBackground)) << x << "," << y << " " << PixelAt(x, y);
    }
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(width) / height);
}

TEST_F(RendererTest, PropertyBlockTintsOneRendererAndLeavesTheSharedMaterialAlone) {
    auto shared = Unlit(Color::White());
    auto& left = AddMesh("Left", Box({0.8f, 0.8f, 0.8f}), {shared}, {-1, 0, 0});
    AddMesh("Right", Box({0.8f, 0.8f, 0.8f}), {shared}, {1, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor("_Tint", kGreen);
    left.SetPropertyBlock(block);
    Draw();

    // The camera looks along +z with +x to the right of the picture.
    Rgba leftPixel = PixelAt(width / 2 - 28, height / 2);
    Rgba rightPixel = PixelAt(width / 2 + 28, height / 2);
    EXPECT_TRUE(Near(leftPixel, kGreen)) << leftPixel;
    EXPECT_TRUE(Near(rightPixel, Color::White())) << rightPixel;
    EXPECT_EQ(shared->GetColor("_Tint"), Color::White());

    // A later block replaces the earlier one as a whole.
    left.SetPropertyBlock(MaterialPropertyBlock());
    Draw();
    EXPECT_TRUE(Near(PixelAt(width / 2 - 28, height / 2), Color::White()));
}

TEST_F(RendererTest, EachSubmeshDrawsWithItsOwnMaterialAndOnlyThoseWithOne) {
    MeshBuilder top, bottom;
    top.AddBox({0, 0.5f, 0}, {1, 1, 1});
    bottom.AddBox({0, -0.5f, 0}, {1, 1, 1});
    auto upper = top.Build(), lower = bottom.Build();
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> vertices = upper->vertices();
    vertices.insert(vertices.end(), lower->vertices().begin(), lower->vertices().end());
    std::vector<std::uint32_t> lowerIndices = lower->GetTriangles(0);
    for (auto& index : lowerIndices) {
        index += static_cast<std::uint32_t>(upper->vertexCount());
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(upper->GetTriangles(0), 0);
    mesh->SetTriangles(lowerIndices, 1);
    mesh->SetTriangles(upper->GetTriangles(0), 2);  // no material: never drawn
    mesh->RecalculateBounds();
    AddMesh("Split", mesh, {Unlit(kRed), Unlit(kBlue)});
    Draw();

    EXPECT_TRUE(Near(PixelAt(width / 2, height / 2 - 10), kRed))
        << PixelAt(width / 2, height / 2 - 10);
    EXPECT_TRUE(Near(PixelAt(width / 2, height / 2 + 10), kBlue))
        << PixelAt(width / 2, height / 2 + 10);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
}

TEST_F(RendererTest, EveryBuiltInShaderBuildsAndDraws) {
    auto& shown = AddMesh("Box", Box({1, 1, 1}), {});
    // Interface programs draw an image's rectangle rather than a mesh.
    Scenode& canvas = world->CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    Scenode& element = world->CreateNode("Element", &canvas);
    element.AddComponent<RectTransform>().sizeDelta = {200, 200};
    auto& image = element.AddComponent<Image>();
    for (const std::string& name : Shader::BuiltInNames()) {
        SCOPED_TRACE(name);
        Log::Capture log;
        const bool screen = Shader::Find(name)->IsScreenShader();
        shown.node().SetActive(!screen);
        element.SetActive(screen);
        if (screen) {
            image.material = Material::Create(name);
        } else {
            shown.setSharedMaterial(Material::Create(name));
        }
        Draw();
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        if (!screen) {
            EXPECT_FALSE(Near(Center(), kBackground, 10)) << Center();
        }
        EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    }
}

TEST_F(RendererTest, FrontFacesWindClockwiseSeenFromTheCamera) {
    // Seen from the camera (looking along +z, x to the right, y up) a -> b -> c turns clockwise.
    const std::vector<Vec3> clockwise = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    struct Case {
        const char* note;
        std::vector<std::uint32_t> indices;
        bool visible;
    };
    const Case cases[] = {
        {"clockwise faces the camera", {0, 1, 2}, true},
        {"counter-clockwise faces away and is culled", {0, 2, 1}, false},
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(clockwise);
    auto& shown = AddMesh("Triangle", mesh, {Unlit(kRed)});
    (void)shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        mesh->SetTriangles(c.indices, 0);
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        Draw();
        EXPECT_EQ(Near(Center(), kRed), c.visible) << Center();
        // The normal from the triangle points at the camera exactly when the face is visible.
        EXPECT_EQ(mesh->normals()[0].z < 0.0f, c.visible);
    }
}

TEST(RendererDetail, EachCoarserCutTakesOverBelowAThirdOfTheSizeTheCutBeforeIt) {
    auto mesh = std::make_shared<Mesh>();
    auto middle = std::make_shared<Mesh>();
    auto far = std::make_shared<Mesh>();
    mesh->SetFarDetail(middle);
    middle->SetFarDetail(far);
    // At 60 degrees, half the screen's height at distance d is d * tan(30°) = 0.577 d, so a
    // radius of 0.5 is 0.18 of it at d = 4.8 and 0.06 of it at d = 14.4.
    struct Case {
        float radius, distance;
        const std::shared_ptr<Mesh>& drawn;
        const char* note;
    };
    const Case cases[] = {
        {0.5f, 3.0f, mesh, "near: more than a quarter of the half height"},
        {0.5f, 4.5f, mesh, "just above the first share"},
        {0.5f, 5.2f, middle, "just below the first share"},
        {0.5f, 13.0f, middle, "just above a third of it"},
        {0.5f, 15.0f, far, "just below a third of it"},
        {0.5f, 200.0f, far, "far down the road: the chain's last cut"},
        {0.5f, 0.3f, mesh, "the camera inside the bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Renderer::DetailToDraw(mesh, c.radius, c.distance, 60.0f), c.drawn);
    }
    auto plain = std::make_shared<Mesh>();
    EXPECT_EQ(Renderer::DetailToDraw(plain, 0.5f, 200.0f, 60.0f), plain) << "no far detail";
}

TEST_F(RendererTest, FarAwayMeshesDrawTheirFarDetail) {
    auto near = Box({1, 1, 1});
    near->SetFarDetail(Box({1, 1, 1}));
    AddMesh("Near", near, {Unlit(kRed)}, {0, 0, 0});
    AddMesh("Far", near, {Unlit(kRed)}, {0, 0, 60});
    Draw();
    EXPECT_EQ(renderer->lastFrame().renderersDrawn, 2);
    EXPECT_EQ(renderer->lastFrame().renderersFar, 1);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
}

// A far detail takes its light at its corners, unless its renderer keeps it per pixel. A square
// whose corner normals splay outwards shows which: between the corners the normals average to
// one that faces the light, bright per pixel, while the corners themselves are dim. With flat
// normals the two ways agree.
std::shared_ptr<Mesh> SplayedSquare(float splay) {
    auto square = std::make_shared<Mesh>();
    square->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    std::vector<Vec3> normals;
    for (const Vec3& corner : square->vertices()) {
        normals.push_back(Vec3(corner.x * splay, corner.y * splay, -0.1f).Normalized());
    }
    square->SetNormals(normals);
    square->SetTriangles({0, 1, 2, 0, 2, 3});
    square->RecalculateBounds();
    return square;
}

TEST_F(RendererTest, AFarDetailIsLitAtItsCornersUnlessItsRendererKeepsEveryPixelLit) {
    struct Case {
        const char* note;
        float splay;
        bool cornersDimmer;
    };
    const Case cases[] = {{"splayed normals", 1.0f, true}, {"flat normals", 0.0f, false}};
    Scenode& lightNode = world->CreateNode("Light");
    lightNode.AddComponent<Light>();
    lightNode.transform().setRotation(Quat::LookRotation({0, 0, 1}));
    auto material = Material::Create("Standard");
    material->setColor({0.5f, 0.5f, 0.5f, 1.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto near = SplayedSquare(c.splay);
        near->SetFarDetail(SplayedSquare(c.splay));
        // Ten units from the camera, the square is well inside its far detail's size.
        MeshRenderer& shown = AddMesh("Square", near, {material}, {0, 0, 5});
        shown.pixelLitAtEveryDetail = true;
        Draw();
        const int perPixel = Brightness(Center());
        shown.pixelLitAtEveryDetail = false;
        Draw();
        const int atCorners = Brightness(Center());
        EXPECT_EQ(renderer->lastFrame().renderersFar, 1);
        EXPECT_FALSE(Near(Center(), kBackground, 10)) << Center();
        if (c.cornersDimmer) {
            EXPECT_GT(perPixel, atCorners + 150) << perPixel << " vs " << atCorners;
        } else {
            EXPECT_NEAR(perPixel, atCorners, 12);
        }
        world->DestroyImmediate(shown.node());
    }
}

// Two boxes in one place: where depths tie, the one drawn last shows, which gives the order away.
TEST_F(RendererTest, MeshesDrawByTheirMaterialsQueueThenInTheOrderTheyCame) {
    // columns: the first box's queue, the colour the centre shows
    struct Case {
        int firstQueue;
        Color shown;
    } cases[] = {{Material::kGeometryQueue, kBlue}, {Material::kBackdropQueue, kRed}};
    for (const Case& c : cases) {
        auto red = Unlit(kRed);
        red->setRenderQueue(c.firstQueue);
        MeshRenderer& first = AddMesh("First", Box({1, 1, 1}), {red});
        MeshRenderer& second = AddMesh("Second", Box({1, 1, 1}), {Unlit(kBlue)});
        Draw();
        EXPECT_TRUE(Near(Center(), c.shown)) << "queue " << c.firstQueue << ": " << Center();
        world->DestroyImmediate(first.node());
        world->DestroyImmediate(second.node());
    }
}

TEST_F(RendererTest, WhatCannotBeSeenIsNotDrawn) {
    auto& behind = AddMesh("Behind", Box({1, 1, 1}), {Unlit(kRed)}, {0, 0, -10});
    auto& beside = AddMesh("FarLeft", Box({1, 1, 1}), {Unlit(kRed)}, {-30, 0, 0});
    auto& switchedOff = AddMesh("Off", Box({1, 1, 1}), {Unlit(kRed)});
    switchedOff.setEnabled(false);
    Draw();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer->lastFrame().renderersCulled, 2);
    EXPECT_TRUE(Near(Center(), kBackground)) << Center();
    (void)behind;
    (void)beside;

    switchedOff.setEnabled(true);
    Draw();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

TEST_F(RendererTest, MeshWithAnIndexPastItsVerticesIsSkippedWithAnError) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}});
    mesh->SetTriangles({0, 1, 7}, 0);
    mesh->RecalculateBounds();
    AddMesh("Broken", mesh, {Unlit(kRed)});
    Log::Capture log;
    ExpectedError expected("index points past the last vertex");
    Draw();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index points past the last vertex"));
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);

    mesh->SetTriangles({0, 1, 2}, 0);  // mended: drawn again
    Draw();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

TEST_F(RendererTest, LitSurfaceIsBrighterFacingTheLightThanAwayFromIt) {
    auto material = Material::Create("Standard");
    AddMesh("Box", Box({1.5f, 1.5f, 1.5f}), {material});
    Scenode& lightNode = world->CreateNode("Light");
    lightNode.AddComponent<Light>();
    // Shining the way the camera looks (+z) lights the face turned to the camera; shining
    // back at the camera lights only the far side.
    lightNode.transform().setRotation(Quat::LookRotation({0, 0, 1}));
    Draw();
    int towards = Brightness(Center());
    lightNode.transform().setRotation(Quat::LookRotation({0, 0, -1}));
    Draw();
    int away = Brightness(Center());
    EXPECT_GT(towards, away + 200) << towards << " vs " << away;
}

// Tall enough that a label's letters stay under the size cap at the depths used here.
struct LabelRenderTest : RenderTestContext {
    LabelRenderTest() : RenderTestContext(270, 480) {}

    WorldLabel& AddLabel(const char* words, const Color& color, const Vec3& at, float size) {
        Scenode& node = world->CreateNode(words);
        node.transform().setPosition(at);
        auto& text = node.AddComponent<Text>();
        text.SetText(words);
        text.SetColor(color);
        auto& label = node.AddComponent<WorldLabel>();
        label.source = &text;
        label.size = size;
        return label;
    }
    // The colour's full channels bright, its empty ones dark: a faded label still counts.
    static bool Like(const Rgba& p, const Color& color) {
        auto fits = [](int value, float wanted) {
            return wanted > 0.5f ? value > 100 : value < 60;
        };
        return fits(p.r, color.r) && fits(p.g, color.g) && fits(p.b, color.b);
    }
    int CountLike(const Color& color) {
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgba p = PixelAt(x, y);
                count += Like(p, color);
            }
        }
        return count;
    }
    // Rows that hold a pixel of the colour: the drawn letters' height.
    int RowsLike(const Color& color) {
        int rows = 0;
        for (int y = 0; y < height; ++y) {
            bool any = false;
            for (int x = 0; x < width && !any; ++x) {
                any = Like(PixelAt(x, y), color);
            }
            rows += any ? 1 : 0;
        }
        return rows;
    }
};

TEST_F(LabelRenderTest, LabelsDrawInTheirColourShrinkWithDepthAndHideBehindNearerMeshes) {
    camera->backgroundColor = Color::Black();
    Scenode& labelled = world->CreateNode("Label");
    auto& text = labelled.AddComponent<Text>();
    text.SetText("88");
    text.SetColor(kRed);
    auto& label = labelled.AddComponent<WorldLabel>();
    label.size = 0.2f;
    Draw();
    EXPECT_EQ(CountLike(kRed), 0) << "no source, no own text: nothing to draw";

    label.source = &text;
    AddMesh("Behind the label", Box({1, 1, 1}), {Unlit(kBlue)}, {0, 0, 12});
    Draw();
    int near = CountLike(kRed);
    EXPECT_GT(near, 60);
    EXPECT_EQ(renderer->lastFrame().labelsDrawn, 1);
    EXPECT_TRUE(Near(PixelAt(2, 2), Color::Black()));

    // Twice as far from the camera, the letters are half as tall: about a quarter the pixels.
    labelled.transform().setPosition({0, 0, 5});
    Draw();
    int far = CountLike(kRed);
    EXPECT_GT(far, near / 8);
    EXPECT_LT(far, near / 2);

    // A mesh nearer the camera covers the label where it stands in front of it.
    AddMesh("In front of the label", Box({2, 2, 0.2f}), {Unlit(kGreen)}, {0, 0, 2});
    Draw();
    EXPECT_EQ(CountLike(kRed), 0);
}

TEST_F(LabelRenderTest, NearTheCameraALabelIsCappedInSizeThenFadesAndOverlapsKeepTheNearerOne) {
    camera->backgroundColor = Color::Black();
    struct Case {
        const char* what;
        float depth;  // in front of the camera
        bool drawn;
        int tallestRows;  // the letters' height on screen at most
    };
    const Case cases[] = {
        {"far enough: as large as the cap allows", 5.0f, true, 24},
        {"in the fade band: still there", 4.0f, true, 24},
        {"close to the camera: gone", 2.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldLabel& big = AddLabel("8", kRed, {0, 0, c.depth - 5.0f}, 10.0f);
        Draw();
        EXPECT_EQ(renderer->lastFrame().labelsDrawn, c.drawn ? 1 : 0);
        EXPECT_LE(RowsLike(kRed), c.tallestRows);
        EXPECT_EQ(RowsLike(kRed) > 0, c.drawn);
        world->DestroyImmediate(big.node());
    }

    // Two numbers at one spot of the screen: only the nearer shows, they never run together.
    AddLabel("2", kGreen, {0, 0, 3}, 0.3f);
    AddLabel("5", kRed, {0, 0, 1}, 0.2f);
    Draw();
    EXPECT_EQ(renderer->lastFrame().labelsDrawn, 1);
    EXPECT_GT(CountLike(kRed), 0);
    EXPECT_EQ(CountLike(kGreen), 0);
}

// The player's own number must read in a crowd: over the numbers of nearer pieces and over
// the meshes of the pieces in front of it.
TEST_F(LabelRenderTest, ALabelOfHigherPriorityWinsTheOverlapAndShowsThroughNearerMeshes) {
    camera->backgroundColor = Color::Black();
    WorldLabel& mine = AddLabel("4", kGreen, {0, 0, 3}, 0.3f);
    AddLabel("1", kRed, {0, 0, 1}, 0.2f);
    AddMesh("A piece in front", Box({0.6f, 0.6f, 0.2f}), {Unlit(kBlue)}, {0, 0, 2});
    // columns: priority of the far label, whether it shows
    struct Case {
        int priority;
        bool farShows;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        mine.priority = c.priority;
        Draw();
        EXPECT_EQ(renderer->lastFrame().labelsDrawn, 1) << c.priority;
        EXPECT_EQ(CountLike(kGreen) > 0, c.farShows) << c.priority;
        EXPECT_EQ(CountLike(kRed) > 0, !c.farShows) << c.priority;
    }
}

}  // namespace
}  // namespace engine::test
