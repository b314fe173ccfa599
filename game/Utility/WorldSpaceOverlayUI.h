#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

// Makes UI images placed in the world draw over the scene: before the first frame each one
// gets an overlay copy of its material whose depth test is `desiredUIComparison`. Images that
// share a material share one copy; the source materials stay as they were.
class WorldSpaceOverlayUI : public engine::Behaviour {
public:
    // The material property the UI shaders choose their depth test by.
    static constexpr const char* kDepthTestProperty = "_UIDepthTest";
    // Depth comparisons numbered 1 (never) to 8 (always, that is, ignore depth).
    int desiredUIComparison = 8;
    std::vector<engine::Ref<engine::Image>> uiElementsToApplyTo;

protected:
    void OnStart() override;

private:
    void ApplyOverlayMode();
    const std::shared_ptr<engine::Material>& OverlayCopyOf(
        const std::shared_ptr<engine::Material>& source);

    std::map<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>> materialMappings;
};
