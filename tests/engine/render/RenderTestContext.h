#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine::test {

// Plain colours the render tests paint with, far apart so that a pixel's source is plain.
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 1, 0, 1};

struct Rgba {
    int r, g, b, a;
};

// A World drawn offscreen: an EGL surfaceless context, a Renderer and a main camera at
// (0, 0, -5) looking along +z at the origin. Skips the test when no EGL display exists.
class RenderTestContext : public ::testing::Test {
protected:
    static constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

    explicit RenderTestContext(int pixelsWide = 96, int pixelsHigh = 160)
        : width(pixelsWide), height(pixelsHigh) {}

    void SetUp() override {
        std::string error;
        if (!_context.Create(width, height, error)) {
            GTEST_SKIP() << "no EGL display for offscreen rendering: " << error;
        }
        world = std::make_unique<World>();
        world->input().SetScreenSize(width, height);
        renderer = &world->AddSystem<Renderer>();
        Scenode& cameraNode = world->CreateNode("Camera");
        cameraNode.setTag(Camera::kMainCameraTag);
        cameraNode.transform().setPosition({0, 0, -5});
        camera = &cameraNode.AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }

    void TearDown() override {
        // The renderer's GPU objects must go while the context is still current.
        world.reset();
    }

    // A node showing `mesh` with one material per submesh.
    MeshRenderer& AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::vector<std::shared_ptr<Material>> materials,
                          const Vec3& position = {}) {
        Scenode& node = world->CreateNode(name);
        node.transform().setPosition(position);
        node.AddComponent<MeshFilter>().setMesh(std::move(mesh));
        auto& meshRenderer = node.AddComponent<MeshRenderer>();
        meshRenderer.setSharedMaterials(std::move(materials));
        return meshRenderer;
    }

    static std::shared_ptr<Mesh> Box(const Vec3& size) {
        MeshBuilder builder;
        builder.AddBox({}, size);
        return builder.Build();
    }

    static std::shared_ptr<Material> Unlit(const Color& color) {
        auto material = Material::Create("Unlit/Color");
        material->setColor(color);
        return material;
    }

    // Draws one frame and reads it back, top row first.
    void Draw() {
        world->Frame(1.0f / 60.0f);
        _context.ReadPixels(pixels);
    }

    // x from the left, y from the top.
    Rgba PixelAt(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Rgba Center() const { return PixelAt(width / 2, height / 2); }

    static bool Near(const Rgba& pixel, const Color& color, int tolerance = 3) {
        auto close = [&](int channel, float value) {
            return std::abs(channel - static_cast<int>(value * 255.0f + 0.5f)) <= tolerance;
        };
        return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
    }

    bool WritePng(const std::string& path) {
        std::string error;
        return _context.WritePng(path, error);
    }

    const int width;
    const int height;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;

private:
    GlesOffscreenContext _context;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace engine::test
