// Cost of a frame of 150 animated pieces: every piece's animator runs its state machine and
// samples, blends and writes its shape's clips. Pieces switch between walking and standing on
// their own beat, so some cross-fade in every frame. Against the same pieces whose animators
// have no clips, the state machine alone. Heap allocations per steady-state frame too.
#include <benchmark/benchmark.h>

#include "bench/support/SteadyFrames.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "game/Presentation/PieceAnimatorController.h"
#include "game/Presentation/PieceClips.h"

namespace {

constexpr int kPieces = 150;
constexpr int kTurnFrames = 90;

// Walks and stands in turns, each turn `turnFrames` long, starting `phase` frames in.
class Pacer : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;
    int turnFrames = kTurnFrames;
    int phase = 0;

protected:
    void OnUpdate() override {
        if (++phase % turnFrames == 0) {
            _walking = !_walking;
            animator->SetTrigger(_walking ? "walk" : "idle");
        }
    }

private:
    bool _walking = false;
};

void BM_AnimatedPieces(benchmark::State& state) {
    const bool withClips = state.range(0) != 0;
    engine::World world;
    for (int i = 0; i < kPieces; ++i) {
        const auto shape = static_cast<PieceTypes>(i % PieceClips::kShapeCount);
        engine::Scenode& root = world.CreateNode("Piece");
        engine::Scenode& look = world.CreateNode("Mesh", &root);
        auto& animator = look.AddComponent<engine::Animator>();
        PieceAnimatorController::Fill(
            animator, withClips ? PieceClips::Shared().For(shape) : PieceClips::Clips{});
        auto& pacer = root.AddComponent<Pacer>();
        pacer.animator = &animator;
        pacer.phase = i % kTurnFrames;
    }
    // Every piece walks and stands once before the count starts: an animator's parameters are
    // made the first time they are set.
    for (int frame = 0; frame < 2 * kTurnFrames; ++frame) {
        world.Frame(1.0f / 60.0f);
    }
    state.SetLabel(withClips ? "clips" : "state machine only");
    bench::RunSteadyFrames(state, world, kPieces, "ns_per_piece");
}
BENCHMARK(BM_AnimatedPieces)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
