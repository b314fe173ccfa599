#pragma once

#include <string>

// The name of a scene, kept as a plain value in settings.
struct SceneField {
    std::string sceneName;

    const std::string& ToString() const { return sceneName; }
    operator const std::string&() const { return sceneName; }
};
