// Fuzzes the animation clip reader, and plays what it accepts on a small rig as a piece would:
// bound to nodes that exist and some that do not, sampled before, through and past each clip.
// Whatever a file holds, a clip's local time must stay within the clip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClipFile.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationRig.h"
#include "engine/anim/ClipSampler.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

void Play(const std::shared_ptr<const engine::AnimationClip>& clip, engine::World& world) {
    engine::Scenode& root = world.CreateNode("Piece");
    world.CreateNode("Head", &world.CreateNode("Body", &root));
    engine::AnimationRig rig;
    rig.Reset(root);
    engine::ClipSampler sampler(clip);
    std::vector<std::string> missing;
    sampler.Bind(rig, missing);
    engine::AnimationPose pose;
    pose.Resize(rig.size());
    const float duration = clip->duration();
    for (float elapsed : {-1.0f, 0.0f, duration * 0.37f, duration, duration + 1.0f}) {
        const float local = clip->LocalTime(elapsed);
        if (!(local >= 0.0f && local <= duration)) {
            std::abort();
        }
        sampler.Sample(elapsed, rig, pose);
        rig.Write(pose);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    quiet.Clear();
    engine::AnimationClipFile::Clips clips;
    std::string error;
    if (!engine::AnimationClipFile::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", clips,
            error)) {
        return 0;
    }
    engine::World world;
    for (const auto& clip : clips) {
        Play(clip, world);
    }
    return 0;
}
