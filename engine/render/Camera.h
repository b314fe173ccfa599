#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Matrix4.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// A perspective camera looking along its node's forward (+z). The renderer draws with the
// main camera: the enabled camera on an active node tagged "MainCamera". Its pixel size (and
// so its aspect) follows the screen it draws to.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 500.0f;
    Color backgroundColor{0.53f, 0.74f, 0.92f, 1.0f};

    static Camera* Main(const World& world);

    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    float aspect() const {
        return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight);
    }
    void SetPixelSize(int width, int height);

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Pixels from the bottom-left corner in x and y; z is the distance in front of the camera
    // along its forward, negative for points behind it.
    Vec3 WorldToScreenPoint(const Vec3& world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _pixelWidth = 540;
    int _pixelHeight = 960;
};

}  // namespace engine
