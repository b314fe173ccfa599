#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Matrix4.h"
#include "engine/render/ParticleInstance.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;

// Everything that talks to OpenGL ES 3.0 for drawing: GPU copies of meshes (re-uploaded when a
// mesh changes, freed when it dies), one program per shader, the text atlas and the sprites'
// textures, draw statistics.
// Needs a current GL context for its whole life.
class GlesDevice {
public:
    GlesDevice();
    ~GlesDevice();
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    // Clears colour and depth of what the world is drawn into and resets the frame's
    // statistics. Below a `sceneScale` of 1 the world is drawn at that share of each side, into
    // a target of its own that ShowScene stretches over the bound framebuffer.
    void BeginFrame(int width, int height, const Color& background, float sceneScale = 1.0f);
    // Ends the world's part of the frame: what follows draws into the bound framebuffer at
    // every pixel.
    void ShowScene();
    // `cameraRotation` turns particles' squares to face the camera.
    void SetCamera(const Matrix4& viewProjection, const Vec3& cameraPosition,
                   const Quat& cameraRotation);
    // `direction` is where the light travels; `color` already carries the intensity.
    void SetLighting(const Vec3& direction, const Color& color, const Color& ambient);

    // Draws one submesh; values in `block` win over the material's. A `farDetail` is drawn
    // with the far-detail program of the material's shader, where it has one.
    void DrawSubMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Material& material,
                     const MaterialPropertyBlock& block, const Matrix4& model,
                     const Matrix4& normalMatrix, bool farDetail = false);
    // Fills the picture with a sky from `horizon` at eye level to `zenith` overhead, by the
    // direction each pixel looks along, where nothing drawn before it lies (the depth is still
    // as BeginFrame cleared it); draws under everything that follows.
    // `tanHalfFov` is the tangent of half the vertical field of view.
    void DrawSky(const Color& zenith, const Color& horizon, float blendHeight, float tanHalfFov,
                 float aspect);
    // One square per particle, facing the camera or lying flat, all in one draw; `model`
    // places particles of a local-space system (identity for world space). Depth is tested,
    // never written, so particles neither hide one another nor what is drawn after them.
    void DrawParticles(std::span<const ParticleInstance> particles, const Matrix4& model,
                       ParticleBlend blend, ParticleSprite sprite,
                       ParticleFacing facing = ParticleFacing::Camera);
    // Screen-space triangles over everything drawn so far, alpha-blended, in the list's order;
    // glyph runs need `atlas`, and are left out without a loaded one.
    // With `depthTested`, what lies behind the scene's nearer surfaces is not drawn.
    void DrawScreen(const FontAtlas* atlas, const ScreenDrawList& list, bool depthTested = false);

    int drawCalls() const { return _drawCalls; }
    // Waits until the GPU has done everything submitted (for measurements and read-backs).
    void Finish();

private:
    void DrawScreenMaterial(const ScreenDrawList::Run& run);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _drawCalls = 0;
};

}  // namespace engine
