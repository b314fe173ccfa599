/*
 * Checks how materials take their shader by name, how values are looked up, and how a renderer
 * keeps materials and property blocks. A read tries the material's own values, then the shader's
 * default, then gives zero. Renderers can share one material until material() is called on one of
 * them, which then gets its own copy.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "support/ExpectedError.h"

namespace engine {
namespace {

TEST(MaterialTest, ShadersTheGameAsksForByNameExist) {
    for (const char* name : {"Standard", "Unlit/Color", "TrackBuilder/Debug/UV",
                             "TrackBuilder/Debug/Normal", "TrackBuilder/Debug/Checker"}) {
        const Shader* shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->name(), name);
        EXPECT_NE(shader->vertexSource().find("#version 300 es"), std::string::npos);
        EXPECT_NE(shader->fragmentSource().find("#version 300 es"), std::string::npos);
    }
    // Capturing starts before the failing Create, so that the log holds its message when it is
    // searched below.
    Log::Capture log;
    ExpectedError expected("no shader named \"TrackBuilder/Debug/Nothing\"");
    EXPECT_EQ(Material::Create("TrackBuilder/Debug/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no shader named \"TrackBuilder/Debug/Nothing\""));
}

TEST(MaterialTest, ValuesFallBackToTheShaderDefaultThenToZero) {
    auto material = Material::Create("Standard");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetColor("_Tint"), Color::White());  // declared by the shader
    EXPECT_EQ(material->GetFloat("_Progress"), 0.0f);        // unknown to it
    EXPECT_FALSE(material->HasProperty("_Progress"));

    // The shader declares no such property, but setting it stores it on the material, after which
    // HasProperty reports it.
    material->SetFloat("_Progress", 0.25f);
    material->SetInt("_Stage", 3);
    material->SetColor("_Tint", {0.5f, 0, 0, 1});
    EXPECT_EQ(material->GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(material->GetInt("_Stage"), 3);
    EXPECT_EQ(material->GetColor("_Tint"), Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(material->HasProperty("_Progress"));

    // One name holds one value: a float written over an int reads as that float only.
    material->SetFloat("_Stage", 1.5f);
    // A read as int does not convert: 1.5 gives 0, not 1, since the name now holds a float.
    EXPECT_EQ(material->GetInt("_Stage"), 0);
    EXPECT_EQ(material->GetFloat("_Stage"), 1.5f);
}

TEST(MaterialTest, PropertyBlockReadsOnlyWhatWasPutInIt) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Tint", {0, 1, 0, 1});
    // The second write replaces the first, so there is one entry, the blue one.
    block.SetColor("_Tint", {0, 0, 1, 1});
    EXPECT_EQ(block.entries().size(), 1u);
    EXPECT_EQ(block.FindColor("_Tint"), Color(0, 0, 1, 1));
    // A read of the wrong kind gives no value here, where a material gives zero.
    EXPECT_FALSE(block.FindFloat("_Tint").has_value());
    EXPECT_FALSE(block.FindColor("_Color").has_value());
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

TEST(MaterialTest, RendererCopiesItsMaterialOnceOnFirstOwnUse) {
    World world;
    auto shared = Material::Create("Unlit/Color");
    auto& first = world.CreateNode("A").AddComponent<MeshRenderer>();
    auto& second = world.CreateNode("B").AddComponent<MeshRenderer>();
    first.setSharedMaterial(shared);
    second.setSharedMaterial(shared);

    Material* own = first.material();
    own->SetFloat("_Progress", 1.0f);
    EXPECT_EQ(first.material(), own) << "the copy is made once";
    // sharedMaterial() now returns the renderer's own copy, so the write to _Progress reached
    // neither the shared material nor the second renderer.
    EXPECT_NE(first.sharedMaterial(), shared);
    EXPECT_EQ(shared->GetFloat("_Progress"), 0.0f);
    EXPECT_EQ(second.sharedMaterial(), shared);

    // Replacing the material also gives up the copy with its _Progress of 1, so the copy made
    // below reads 0 again.
    first.setSharedMaterial(shared);  // a new shared material is copied afresh when needed
    EXPECT_EQ(first.sharedMaterial(), shared);
    EXPECT_NE(first.material(), shared.get());
    EXPECT_EQ(first.material()->GetFloat("_Progress"), 0.0f);
    EXPECT_EQ(world.CreateNode("C").AddComponent<MeshRenderer>().material(), nullptr);
}

TEST(MaterialTest, RendererHoldsOnlyTheLastPropertyBlock) {
    World world;
    auto& renderer = world.CreateNode("A").AddComponent<MeshRenderer>();
    MaterialPropertyBlock first, second, read;
    first.SetColor("_Tint", {1, 0, 0, 1});
    first.SetFloat("_Glow", 2.0f);
    second.SetColor("_Tint", {0, 0, 1, 1});
    renderer.SetPropertyBlock(first);
    // The second block replaces the first as a whole: merging them would have left _Glow in it.
    renderer.SetPropertyBlock(second);
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.FindColor("_Tint"), Color(0, 0, 1, 1));
    EXPECT_FALSE(read.Has("_Glow"));
}

}  // namespace
}  // namespace engine
