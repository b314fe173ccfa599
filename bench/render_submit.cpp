// Rendering 150 chess pieces on a portrait screen, offscreen: what one frame costs the CPU to
// submit, how many draw calls it makes, and the same draws issued straight to the device as
// the plain baseline. Shapes: 0 the game's pieces (far ones drawn with their coarse cut), 1 a
// 24-vertex box in place of every piece, which leaves the per-draw cost alone once the software
// rasteriser's geometry work is gone, 2 the pieces at full detail however far (as before the
// coarse cut).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ProcessCpu.h"
#include "engine/platform/sdl/GlesOffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/World.h"
#include "game/Procedural/PieceMeshes.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 15;

// A 10 x 15 field of pieces of all six kinds, half in each side's tint, seen from behind and
// above as the game's camera sees the crowd and the enemies ahead.
enum class Shapes { Pieces = 0, Boxes = 1, FullDetailPieces = 2 };

class PieceField {
public:
    explicit PieceField(Shapes shapes, bool labels = false) : _shapes(shapes), _labels(labels) {
        if (!Context().created()) {
            _error = ContextError();
            return;
        }
        world = std::make_unique<engine::World>();
        world->input().SetScreenSize(540, 960);
        renderer = &world->AddSystem<engine::Renderer>();
        engine::Scenode& cameraNode = world->CreateNode("Camera");
        cameraNode.setTag(engine::Camera::kMainCameraTag);
        cameraNode.transform().setPosition({0, 18, -14});
        cameraNode.transform().LookAt({0, 0, 8});
        cameraNode.AddComponent<engine::Camera>().fieldOfView = 60.0f;
        world->CreateNode("Sun").AddComponent<engine::Light>().transform().setEulerAngles(
            {50, 20, 0});
        material = engine::Material::Create("Standard");
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                AddPiece(row, column);
            }
        }
    }
    ~PieceField() { world.reset(); }

    const std::string& error() const { return _error; }

    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;
    std::shared_ptr<engine::Material> material;
    std::vector<engine::MeshRenderer*> pieces;

private:
    void AddPiece(int row, int column) {
        engine::Scenode& node = world->CreateNode("Piece");
        node.transform().setPosition(
            {(static_cast<float>(column) - 4.5f) * 1.1f, 0, static_cast<float>(row) * 1.1f});
        auto type = static_cast<PieceTypes>((row * kColumns + column) % 6);
        node.AddComponent<engine::MeshFilter>().setMesh(MeshOf(type));
        auto& shown = node.AddComponent<engine::MeshRenderer>();
        shown.setSharedMaterial(material);
        engine::MaterialPropertyBlock tint;
        tint.SetColor("_Tint", (row + column) % 2 ? engine::Color(0.9f, 0.2f, 0.15f)
                                                  : engine::Color(0.95f, 0.92f, 0.85f));
        shown.SetPropertyBlock(tint);
        pieces.push_back(&shown);
        if (_labels) {
            // A level over every piece, as the game shows them.
            auto& label = node.AddComponent<engine::WorldLabel>();
            label.text = std::to_string(row + column);
            label.offset = {0, 1.4f, 0};
            label.size = 0.5f;
        }
    }

    std::shared_ptr<engine::Mesh> MeshOf(PieceTypes type) const {
        switch (_shapes) {
            case Shapes::Boxes:
                return Box();
            case Shapes::FullDetailPieces:
                return FullDetailOnly(type);
            case Shapes::Pieces:
                break;
        }
        return PieceMeshes::Shared(type);
    }

    // The shared piece without its far detail.
    static const std::shared_ptr<engine::Mesh>& FullDetailOnly(PieceTypes type) {
        static std::array<std::shared_ptr<engine::Mesh>, 6> meshes;
        auto& mesh = meshes.at(static_cast<std::size_t>(type));
        if (!mesh) {
            mesh = PieceMeshes::Build(type);
        }
        return mesh;
    }

    static const std::shared_ptr<engine::Mesh>& Box() {
        static const std::shared_ptr<engine::Mesh> box = [] {
            engine::MeshBuilder builder;
            builder.AddBox({0, 0.5f, 0}, {0.5f, 1, 0.5f});
            return builder.Build();
        }();
        return box;
    }

    static std::string& ContextError() {
        static std::string error;
        return error;
    }

    static engine::GlesOffscreenContext& Context() {
        static engine::GlesOffscreenContext context;
        if (!context.created() && ContextError().empty()) {
            context.Create(540, 960, ContextError());
        }
        return context;
    }

    Shapes _shapes;
    bool _labels;
    std::string _error;
};

PieceField& Field(std::int64_t shapes) {
    static PieceField pieces(Shapes::Pieces);
    static PieceField boxes(Shapes::Boxes);
    static PieceField fullDetail(Shapes::FullDetailPieces);
    switch (static_cast<Shapes>(shapes)) {
        case Shapes::Boxes:
            return boxes;
        case Shapes::FullDetailPieces:
            return fullDetail;
        case Shapes::Pieces:
            break;
    }
    return pieces;
}

// The box field with a label over each of its 150 pieces: placed, sorted nearest first, kept
// apart on screen and drawn against the depth. Compare with BM_RendererSubmit/Boxes:1.
PieceField& LabelledField() {
    static PieceField labelled(Shapes::Boxes, true);
    return labelled;
}

void ReportFrame(benchmark::State& state, PieceField& field) {
    const engine::Renderer& renderer = *field.renderer;
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["piecesDrawn"] = renderer.lastFrame().renderersDrawn;
    state.counters["piecesFar"] = renderer.lastFrame().renderersFar;
    // Heap allocations of a steady-state frame, counted outside the timed loop.
    constexpr int kCountedFrames = 10;
    const long before = bench::Allocations();
    for (int i = 0; i < kCountedFrames; ++i) {
        field.renderer->OnRender(*field.world);
    }
    field.renderer->device().Finish();
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::Allocations() - before) / kCountedFrames;
}

// What the renderer costs the CPU for one frame: finding the camera, light and renderers,
// culling, matrices and the GL calls, without waiting for the pixels.
// Times the renderer's submission of `field`'s frame; false when the field could not be made.
bool MeasureSubmit(benchmark::State& state, PieceField& field) {
    if (!field.error().empty()) {
        state.SkipWithError(field.error().c_str());
        return false;
    }
    field.renderer->OnRender(*field.world);
    field.renderer->device().Finish();
    const bench::ProcessCpuMeter processCpu;
    for (auto _ : state) {
        field.renderer->OnRender(*field.world);
        state.PauseTiming();
        field.renderer->device().Finish();  // the software rasteriser's work is not the CPU's
        state.ResumeTiming();
    }
    processCpu.Report(state);
    ReportFrame(state, field);
    return true;
}

void BM_RendererSubmit(benchmark::State& state) {
    MeasureSubmit(state, Field(state.range(0)));
}
BENCHMARK(BM_RendererSubmit)->ArgName("Shapes")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Baseline: the same pieces sent straight to the device with their matrices and the detail the
// renderer would pick for their size on screen worked out beforehand: the least a frame can
// cost with one draw per piece.
void BM_DirectDeviceSubmit(benchmark::State& state) {
    PieceField& field = Field(state.range(0));
    if (!field.error().empty()) {
        state.SkipWithError(field.error().c_str());
        return;
    }
    engine::Camera* camera = engine::Camera::Main(*field.world);
    struct Draw {
        std::shared_ptr<engine::Mesh> mesh;
        engine::Matrix4 model;
        const engine::MaterialPropertyBlock* block;
    };
    std::vector<Draw> draws;
    const engine::Vec3 eye = camera->transform().position();
    for (engine::MeshRenderer* piece : field.pieces) {
        const auto& t = piece->transform();
        const engine::Matrix4 model =
            engine::Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
        const std::shared_ptr<engine::Mesh>& mesh = piece->filter()->mesh();
        const engine::Vec3 scale = t.lossyScale();
        const float radius = mesh->bounds().Extents().Magnitude() *
                             std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const float distance = (model.MultiplyPoint(mesh->bounds().center) - eye).Magnitude();
        draws.push_back(
            {engine::Renderer::DetailToDraw(mesh, radius, distance, camera->fieldOfView), model,
             &piece->propertyBlock()});
    }
    engine::GlesDevice& device = field.renderer->device();
    const bench::ProcessCpuMeter processCpu;
    for (auto _ : state) {
        device.BeginFrame(540, 960, camera->backgroundColor);
        device.SetCamera(camera->ViewProjectionMatrix(), camera->transform().position(),
                         camera->transform().rotation());
        device.SetLighting({0.3f, -1, 0.4f}, engine::Color::White(), {0.4f, 0.4f, 0.4f, 1});
        for (const Draw& draw : draws) {
            device.DrawSubMesh(draw.mesh, 0, *field.material, *draw.block, draw.model, draw.model);
        }
        state.PauseTiming();
        device.Finish();
        state.ResumeTiming();
    }
    processCpu.Report(state);
    state.counters["drawCalls"] = device.drawCalls();
}
BENCHMARK(BM_DirectDeviceSubmit)
    ->ArgName("Shapes")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

void BM_LabelledSubmit(benchmark::State& state) {
    PieceField& field = LabelledField();
    if (MeasureSubmit(state, field)) {
        state.counters["labelsDrawn"] = field.renderer->lastFrame().labelsDrawn;
    }
}
BENCHMARK(BM_LabelledSubmit)->Unit(benchmark::kMicrosecond);

// A whole frame as the screen gets it: submission plus the rasterising it waits for.
void BM_RendererFrameWithPixels(benchmark::State& state) {
    PieceField& field = Field(state.range(0));
    if (!field.error().empty()) {
        state.SkipWithError(field.error().c_str());
        return;
    }
    const bench::ProcessCpuMeter processCpu;
    for (auto _ : state) {
        field.renderer->OnRender(*field.world);
        field.renderer->device().Finish();
    }
    processCpu.Report(state);
    ReportFrame(state, field);
}
BENCHMARK(BM_RendererFrameWithPixels)
    ->ArgName("Shapes")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
