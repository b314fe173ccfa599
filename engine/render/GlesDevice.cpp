/*
 * Draws frames through OpenGL ES 3.0, building programs and uploading meshes, sprites and the font
 * atlas when a draw first needs them. BeginFrame comes first: it frees what belonged to dead
 * owners, binds the scene target and sets the state that the draws assume. SetCamera and
 * SetLighting only store values and raise a stamp, by which a mesh program learns that its copy is
 * out of date. Sky, particle and screen draws change blending, culling or depth state for
 * themselves and put it back before they return.
 */
#include "engine/render/GlesDevice.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/render/GlesApi.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Glyphs read their coverage from the atlas's red channel; pictures (and plain colour, which
// samples a white pixel) multiply the texture by the vertex colour.
constexpr const char* kScreenFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;
out vec4 fragColor;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    fragColor = u_coverage == 1 ? vec4(v_color.rgb, v_color.a * texel.r) : v_color * texel;
}
)";

// Each particle comes as the four corners of its square, all four carrying the particle, and
// which corner a vertex is comes from its index. (Instancing would send less, but a software
// rasteriser runs every instance as a draw of its own, and a draw costs it more than a
// particle's copies do.)
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec4 a_particle;
layout(location = 1) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_corner;
out vec4 v_color;
const vec2 kCorners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vec2 corner = kCorners[gl_VertexID % 4];
    v_corner = corner;
    v_color = a_color;
    vec3 center = (u_model * vec4(a_particle.xyz, 1.0)).xyz;
    vec3 offset = (u_cameraRight * corner.x + u_cameraUp * corner.y) * (a_particle.w * 0.5);
    gl_Position = u_viewProjection * vec4(center + offset, 1.0);
}
)";

// The soft disc is solid up to 0.35 of the radius and fades to nothing at 1; at 0.675, halfway,
// half the alpha is left. The square's corners lie at length 1.41, so they are discarded. Any
// other sprite value fills the whole square.
constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in vec4 v_color;
uniform int u_sprite;
out vec4 fragColor;
void main() {
    float alpha = v_color.a;
    if (u_sprite == 0) {
        alpha *= 1.0 - smoothstep(0.35, 1.0, length(v_corner));
    }
    if (alpha <= 0.004) {
        discard;
    }
    fragColor = vec4(v_color.rgb, alpha);
}
)";

// A grid of cells over the screen, the gradient worked out at their corners only: the colour
// between them is interpolated, which keeps to the per-pixel curve within a level of a byte, so
// that a pixel of sky costs next to nothing however much of the screen it fills. Which corner
// of which cell a vertex is comes from its index.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraForward;
uniform vec2 u_halfExtent;
uniform vec4 u_zenith;
uniform vec4 u_horizon;
uniform float u_blendHeight;
uniform ivec2 u_cells;
out vec4 v_color;
const ivec2 kCorners[6] =
    ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 corner = kCorners[gl_VertexID % 6] + ivec2(cell % u_cells.x, cell / u_cells.x);
    vec2 at = vec2(corner) / vec2(u_cells) * 2.0 - 1.0;
    vec3 look = u_cameraForward + u_cameraRight * (at.x * u_halfExtent.x) +
                u_cameraUp * (at.y * u_halfExtent.y);
    float t = smoothstep(0.0, u_blendHeight, normalize(look).y);
    v_color = vec4(mix(u_horizon.rgb, u_zenith.rgb, t), 1.0);
    gl_Position = vec4(at, 1.0, 1.0);
}
)";

// Across and up the screen: the rows are many because the gradient bends up the screen and
// hardly across it.
constexpr int kSkyColumns = 4;
// With six vertices per cell the grid takes 4 * 48 * 6 = 1152 vertices. Vertex 30 belongs to cell
// 5, which is column 1 of row 1.
constexpr int kSkyRows = 48;

// Returns a shader the caller must delete, or 0 after adding the compiler's message to `log`, cut
// to what the buffer holds.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[1024] = {};
        glGetShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A linked program, or 0 with the compiler's complaint in `log`.
GLuint LinkProgram(const std::string& vertex, const std::string& fragment, std::string& log) {
    // Both stages are compiled even when the first fails, so the log carries the complaints of
    // both.
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, log);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, log);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buffer[1024] = {};
            glGetProgramInfoLog(program, sizeof(buffer), nullptr, buffer);
            log += buffer;
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a program is only marked here and goes when the program does; deleting
    // 0 does nothing, so a failed stage needs no check.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// Points into the shader's own property list, so the shader and that list must outlive the entry.
struct PropertyUniform {
    const Shader::Property* property;
    GLint location;
};

// A uniform the program lacks keeps location -1, which GL ignores when it is set, so one struct
// serves mesh and interface shaders. The stamp starts at 0 and the device's at 1, so the first Use
// sends the scene values.
struct MeshProgram {
    GLuint program = 0;
    GLint model = -1, normalMatrix = -1, viewProjection = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    GLint screenSize = -1;  // interface programs only
    std::vector<PropertyUniform> properties;
    std::uint64_t sceneStamp = 0;  // the camera and light values it last received
};

// The weak pointer tells when the pixels are gone without keeping them alive. It also exposes a
// new sprite whose pixels landed on an old address.
struct SpriteTexture {
    std::weak_ptr<const std::vector<std::uint8_t>> owner;
    GLuint texture = 0;
};

// Acts on the bound texture. The textures here have a single level, and GL's default minifying
// filter expects mipmaps, so without this they would be incomplete. Clamping keeps one edge from
// blending with the opposite one.
void SetSampling(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Float attribute `index` read from the bound array buffer, one step per vertex.
void FloatAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    // The bound vertex array records both the layout and the array buffer bound at this moment, so
    // both must be bound before the call.
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Fills a buffer that is rewritten every frame, growing it only when a frame needs more than
// any before it.
void StreamUpload(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity) {
    // Leaves the buffer bound. After a frame of 100 bytes, one of 60 overwrites the front and
    // leaves the old tail, which is not drawn; one of 150 allocates again and raises the capacity.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
        capacity = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// Both numbers count indices, not bytes or triangles.
struct SubRange {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
};

// The GL copy of a mesh. The weak owner lets the mesh die while it is cached, and the starting
// revision of all ones is meant to match no real one, so the first Upload does the work.
// `drawable` remembers a rejected revision.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    std::uint64_t revision = ~std::uint64_t{0};
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<SubRange> ranges;
    bool drawable = false;
};

// Writes to the program in use, so that must be the one the location came from. A value in the
// block wins over the material's value of the same name.
void SetPropertyUniform(const PropertyUniform& uniform, const Material& material,
                        const MaterialPropertyBlock& block) {
    const Shader::Property& p = *uniform.property;
    switch (p.type) {
        case PropertyType::Float: {
            auto value = block.FindFloat(p.name);
            glUniform1f(uniform.location, value ? *value : material.GetFloat(p.name));
            break;
        }
        case PropertyType::Int: {
            auto value = block.FindInt(p.name);
            glUniform1i(uniform.location, value ? *value : material.GetInt(p.name));
            break;
        }
        case PropertyType::Color: {
            auto value = block.FindColor(p.name);
            Color c = value ? *value : material.GetColor(p.name);
            glUniform4f(uniform.location, c.r, c.g, c.b, c.a);
            break;
        }
    }
}

}  // namespace

// All GL objects and the caches that own them. Meshes are found by id, programs by shader address
// and sprite textures by the address of their pixels.
struct GlesDevice::Impl {
    std::unordered_map<const Shader*, MeshProgram> programs;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    // Scratch lists for Upload, kept so that their capacity is reused from mesh to mesh.
    std::vector<float> interleaved;
    std::vector<std::uint32_t> indices;

    Matrix4 viewProjection;
    Vec3 cameraPosition;
    Vec3 lightDirection{0.3f, -1.0f, 0.4f};
    Color lightColor = Color::White();
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
    std::uint64_t sceneStamp = 1;
    // Mirrors the program in use, so that an unneeded switch can be skipped. Code here that calls
    // glUseProgram has to set this too, or a later draw would run with the wrong program.
    GLuint currentProgram = 0;

    GLuint screenProgram = 0;
    GLint screenSize = -1, screenCoverage = -1;
    GLuint screenVao = 0, screenBuffer = 0, atlasTexture = 0, whiteTexture = 0;
    std::size_t screenBufferBytes = 0;
    // The atlas whose pixels the texture holds, compared by address and not read through.
    const FontAtlas* uploadedAtlas = nullptr;
    std::unordered_map<const void*, SpriteTexture> sprites;
    int width = 1, height = 1;

    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec3 cameraForward{0.0f, 0.0f, 1.0f};
    GLuint particleProgram = 0;
    GLint particleModel = -1, particleViewProjection = -1, particleRight = -1, particleUp = -1,
          particleSprite = -1;
    GLuint particleVao = 0, particleBuffer = 0, particleIndexBuffer = 0;
    std::size_t particleBufferBytes = 0;
    std::size_t particleSquares = 0;  // how many squares the index buffer holds
    std::vector<ParticleInstance> particleCorners;
    // Set at the first attempt, so a shader that failed to build is neither compiled nor reported
    // again on later draws.
    bool particleTried = false;

    GLuint skyProgram = 0, skyVao = 0;
    GLint skyRight = -1, skyUp = -1, skyForward = -1, skyHalfExtent = -1, skyZenith = -1,
          skyHorizon = -1, skyBlendHeight = -1, skyCells = -1;
    bool skyTried = false;

    SceneTarget scene;

    // Needs the GL context still current. Names that were never made are 0, which the delete calls
    // ignore, so parts that were not used need no checks.
    ~Impl() {
        for (auto& [shader, program] : programs) {
            glDeleteProgram(program.program);
        }
        for (auto& [id, mesh] : meshes) {
            Release(mesh);
        }
        for (auto& [pixels, sprite] : sprites) {
            glDeleteTextures(1, &sprite.texture);
        }
        glDeleteProgram(screenProgram);
        glDeleteProgram(particleProgram);
        glDeleteProgram(skyProgram);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteBuffers(1, &particleIndexBuffer);
        glDeleteVertexArrays(1, &screenVao);
        glDeleteBuffers(1, &screenBuffer);
        glDeleteTextures(1, &atlasTexture);
        glDeleteTextures(1, &whiteTexture);
    }

    static void Release(GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        // Zeroed names make a second Release harmless and tell Upload to generate new ones.
        mesh.vao = mesh.vertexBuffer = mesh.indexBuffer = 0;
    }

    // Erasing gives back the next iterator, so the loop steps forward only when the entry stays.
    void ReleaseDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void ReleaseDeadSprites() {
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Builds a shader's program on first use and answers from the map afterwards, with null for
    // one that failed. The pointer stays good while other programs are added, because an
    // unordered_map does not move its elements when it grows.
    MeshProgram* ProgramFor(const Shader& shader) {
        auto found = programs.find(&shader);
        if (found != programs.end()) {
            return found->second.program ? &found->second : nullptr;
        }
        MeshProgram& entry = programs[&shader];
        std::string log;
        entry.program = LinkProgram(shader.vertexSource(), shader.fragmentSource(), log);
        if (!entry.program) {
            // Logged once: the failed entry stays and keeps the shader from drawing.
            Log::Error("Shader \"" + shader.name() + "\" does not build: " + log);
            return nullptr;
        }
        GLuint p = entry.program;
        entry.model = glGetUniformLocation(p, "u_model");
        entry.normalMatrix = glGetUniformLocation(p, "u_normalMatrix");
        entry.viewProjection = glGetUniformLocation(p, "u_viewProjection");
        entry.lightDirection = glGetUniformLocation(p, "u_lightDirection");
        entry.lightColor = glGetUniformLocation(p, "u_lightColor");
        entry.ambient = glGetUniformLocation(p, "u_ambient");
        entry.cameraPosition = glGetUniformLocation(p, "u_cameraPosition");
        entry.screenSize = glGetUniformLocation(p, "u_screenSize");
        for (const Shader::Property& property : shader.properties()) {
            GLint location = glGetUniformLocation(p, property.name.c_str());
            // A property that the linked program does not use has no location and is left out, so
            // draws spend nothing on it.
            if (location >= 0) {
                entry.properties.push_back({&property, location});
            }
        }
        return &entry;
    }

    // Uniform values stay with their program, so camera and light are sent once per stamp and
    // program. If two shaders take turns over 100 meshes, each still receives them once, and the
    // other draws pay for the switch alone.
    void Use(MeshProgram& program) {
        if (currentProgram != program.program) {
            glUseProgram(program.program);
            currentProgram = program.program;
        }
        if (program.sceneStamp == sceneStamp) {
            return;
        }
        program.sceneStamp = sceneStamp;
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform3f(program.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
        glUniform3f(program.lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(program.ambient, ambient.r, ambient.g, ambient.b);
        glUniform3f(program.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    }

    // Brings the GL copy up to the mesh's revision and returns it, or null when it cannot be
    // drawn. An unchanged revision returns at once. The mesh must not be null.
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& gpu = meshes[mesh->id()];
        if (gpu.revision == mesh->revision()) {
            return gpu.drawable ? &gpu : nullptr;
        }
        // Owner and revision are stored before the indices are checked, so a bad mesh is reported
        // once per revision and stays undrawn until it changes.
        gpu.owner = mesh;
        gpu.revision = mesh->revision();
        gpu.drawable = HasValidIndices(*mesh);
        if (!gpu.drawable) {
            Log::Error("Mesh " + std::to_string(mesh->id()) +
                       ": an index points past the last vertex; not drawn");
            return nullptr;
        }
        // A changed mesh keeps its GL names; only the contents of its buffers are replaced.
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vertexBuffer);
            glGenBuffers(1, &gpu.indexBuffer);
        }
        Interleave(*mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        // Eight floats make 32 bytes per vertex: the position at byte 0, the normal at 12 and the
        // texture coordinates at 24.
        constexpr GLsizei stride = 8 * sizeof(float);
        FloatAttribute(0, 3, stride, 0);
        FloatAttribute(1, 3, stride, 3 * sizeof(float));
        FloatAttribute(2, 2, stride, 6 * sizeof(float));

        indices.clear();
        gpu.ranges.clear();
        // The submeshes are laid end to end in one index buffer: lists of 6 and 9 indices give the
        // ranges {0, 6} and {6, 9}.
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& sub = mesh->GetTriangles(s);
            gpu.ranges.push_back({static_cast<std::uint32_t>(indices.size()),
                                  static_cast<std::uint32_t>(sub.size())});
            indices.insert(indices.end(), sub.begin(), sub.end());
        }
        // The index buffer binding belongs to the vertex array, so this must come while the mesh's
        // own array is bound. Unbinding the array afterwards keeps later index bindings from
        // replacing it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        return &gpu;
    }

    // Checked on the CPU before anything is uploaded, since an index past the end would make GL
    // read outside the vertex buffer. A mesh without indices passes, and its draws are skipped
    // later for their zero count.
    static bool HasValidIndices(const Mesh& mesh) {
        auto vertexCount = static_cast<std::uint32_t>(mesh.vertexCount());
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            for (std::uint32_t index : mesh.GetTriangles(s)) {
                if (index >= vertexCount) {
                    return false;
                }
            }
        }
        return true;
    }

    // Position, normal and uv side by side; a missing stream reads as up-facing normals or
    // zero texture coordinates.
    void Interleave(const Mesh& mesh) {
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        // A stream counts only when it has one entry per vertex: 24 positions with 20 normals are
        // treated as having no normals at all.
        bool hasNormals = n.size() == v.size(), hasUv = uv.size() == v.size();
        interleaved.resize(v.size() * 8);
        for (std::size_t i = 0; i < v.size(); ++i) {
            Vec3 normal = hasNormals ? n[i] : Vec3::Up();
            Vec2 texture = hasUv ? uv[i] : Vec2();
            float* out = &interleaved[i * 8];
            out[0] = v[i].x;
            out[1] = v[i].y;
            out[2] = v[i].z;
            out[3] = normal.x;
            out[4] = normal.y;
            out[5] = normal.z;
            out[6] = texture.x;
            out[7] = texture.y;
        }
    }

    // Builds the screen program, its vertex array and the white texture on the first call that
    // succeeds. StreamUpload may later give the buffer new storage, but its name stays, so the
    // layout recorded here holds.
    bool PrepareScreen() {
        if (screenProgram) {
            return true;
        }
        std::string log;
        screenProgram = LinkProgram(Shader::ScreenVertexSource(), kScreenFragment, log);
        if (!screenProgram) {
            Log::Error("Screen shader does not build: " + log);
            return false;
        }
        screenSize = glGetUniformLocation(screenProgram, "u_screenSize");
        screenCoverage = glGetUniformLocation(screenProgram, "u_coverage");
        glGenVertexArrays(1, &screenVao);
        glGenBuffers(1, &screenBuffer);
        glBindVertexArray(screenVao);
        glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
        constexpr GLsizei stride = sizeof(TextVertex);
        FloatAttribute(0, 2, stride, offsetof(TextVertex, x));
        FloatAttribute(1, 2, stride, offsetof(TextVertex, u));
        FloatAttribute(2, 4, stride, offsetof(TextVertex, color));
        FloatAttribute(3, 1, stride, offsetof(TextVertex, depth));
        glBindVertexArray(0);
        // Multiplying by white leaves the vertex colour as it is, so solid runs need no shader of
        // their own.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        whiteTexture = UploadRgba(1, 1, white, GL_NEAREST);
        return true;
    }

    bool PrepareParticles() {
        if (particleTried) {
            return particleProgram != 0;
        }
        particleTried = true;
        std::string log;
        particleProgram = LinkProgram(kParticleVertex, kParticleFragment, log);
        if (!particleProgram) {
            Log::Error("Particle shader does not build: " + log);
            return false;
        }
        particleModel = glGetUniformLocation(particleProgram, "u_model");
        particleViewProjection = glGetUniformLocation(particleProgram, "u_viewProjection");
        particleRight = glGetUniformLocation(particleProgram, "u_cameraRight");
        particleUp = glGetUniformLocation(particleProgram, "u_cameraUp");
        particleSprite = glGetUniformLocation(particleProgram, "u_sprite");
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleBuffer);
        glGenBuffers(1, &particleIndexBuffer);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        constexpr GLsizei stride = sizeof(ParticleInstance);
        FloatAttribute(0, 4, stride, offsetof(ParticleInstance, x));
        FloatAttribute(1, 4, stride, offsetof(ParticleInstance, r));
        // Bound while the vertex array is, so the array remembers it, and UploadParticleSquares
        // can fill it by binding the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndexBuffer);
        glBindVertexArray(0);
        return true;
    }

    // Four corners for each particle, and the two triangles of every square up to the most
    // particles any frame has had; the particle VAO must be bound.
    void UploadParticleSquares(std::span<const ParticleInstance> particles) {
        particleCorners.clear();
        // The four copies must be adjacent and start at vertex 0, because the shader takes the
        // corner from the vertex index modulo 4.
        for (const ParticleInstance& particle : particles) {
            particleCorners.insert(particleCorners.end(), 4, particle);
        }
        StreamUpload(particleBuffer, particleCorners.data(),
                     particleCorners.size() * sizeof(ParticleInstance), particleBufferBytes);
        // The indices depend only on the number of squares, so a buffer made for 100 particles
        // serves a frame of 40 unchanged.
        if (particles.size() <= particleSquares) {
            return;
        }
        // Only when a frame has more particles than any before it, so this list is not kept.
        particleSquares = particles.size();
        std::vector<std::uint32_t> indices;
        indices.reserve(particleSquares * 6);
        // The second square starts at vertex 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
        for (std::uint32_t first = 0; first < particleSquares * 4; first += 4) {
            indices.insert(indices.end(),
                           {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    bool PrepareSky() {
        if (skyTried) {
            return skyProgram != 0;
        }
        skyTried = true;
        std::string log;
        skyProgram = LinkProgram(kSkyVertex, Shader::VertexColorFragmentSource(), log);
        if (!skyProgram) {
            Log::Error("Sky shader does not build: " + log);
            return false;
        }
        skyRight = glGetUniformLocation(skyProgram, "u_cameraRight");
        skyUp = glGetUniformLocation(skyProgram, "u_cameraUp");
        skyForward = glGetUniformLocation(skyProgram, "u_cameraForward");
        skyHalfExtent = glGetUniformLocation(skyProgram, "u_halfExtent");
        skyZenith = glGetUniformLocation(skyProgram, "u_zenith");
        skyHorizon = glGetUniformLocation(skyProgram, "u_horizon");
        skyBlendHeight = glGetUniformLocation(skyProgram, "u_blendHeight");
        skyCells = glGetUniformLocation(skyProgram, "u_cells");
        // The cells' corners come from the vertex index; the array only has to exist.
        glGenVertexArrays(1, &skyVao);
        return true;
    }

    // Leaves the new texture bound to the active unit; DrawScreen binds the one it was given again
    // before drawing.
    static GLuint UploadRgba(int w, int h, const std::uint8_t* rgba, GLint filter) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        SetSampling(filter);
        return texture;
    }

    // One texture object is refilled whenever a different atlas is asked for, so alternating
    // between two atlases uploads at each change.
    GLuint AtlasTexture(const FontAtlas& atlas) {
        if (uploadedAtlas != &atlas) {
            if (!atlasTexture) {
                glGenTextures(1, &atlasTexture);
            }
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
            // Rows of one-byte pixels are packed without gaps. With GL's default alignment of 4, a
            // width that is not a multiple of 4 would come out slanted.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, atlas.pixels().data());
            SetSampling(GL_LINEAR);
            uploadedAtlas = &atlas;
        }
        return atlasTexture;
    }

    // A sprite's pixels go up once and stay until the last copy of the sprite is gone.
    GLuint SpriteTextureFor(const Sprite& sprite) {
        // A missing key creates an entry whose empty weak pointer counts as expired, so a new
        // sprite and a reused address take the same path. Deleting texture 0 does nothing.
        SpriteTexture& entry = sprites[sprite.pixels().get()];
        if (entry.owner.expired()) {
            glDeleteTextures(1, &entry.texture);
            entry.owner = sprite.pixels();
            entry.texture =
                UploadRgba(sprite.width(), sprite.height(), sprite.pixels()->data(), GL_LINEAR);
        }
        return entry.texture;
    }

    // The texture a run samples, or 0 when it cannot be drawn.
    GLuint TextureFor(const ScreenDrawList::Run& run, const FontAtlas* atlas) {
        // A picture without a sprite falls back to the white pixel and shows as plain colour,
        // while glyphs without a loaded font give 0 and are skipped.
        switch (run.fill) {
            case ScreenDrawList::Fill::Solid:
                return whiteTexture;
            case ScreenDrawList::Fill::Picture:
                return run.sprite && !run.sprite->empty() ? SpriteTextureFor(*run.sprite)
                                                          : whiteTexture;
            case ScreenDrawList::Fill::Glyphs:
                return atlas && atlas->loaded() ? AtlasTexture(*atlas) : 0;
            case ScreenDrawList::Fill::Material:
                return 0;  // drawn by the material's own program, which samples nothing
        }
        return 0;
    }

    void UploadScreenVertices(const std::vector<TextVertex>& vertices) {
        StreamUpload(screenBuffer, vertices.data(), vertices.size() * sizeof(TextVertex),
                     screenBufferBytes);
    }
};

GlesDevice::GlesDevice() : _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because the unique_ptr's destructor has to see the whole
// type.
GlesDevice::~GlesDevice() = default;

void GlesDevice::BeginFrame(int width, int height, const Color& background, float sceneScale) {
    // Frees the GL objects of meshes and sprites whose last owner has gone before this frame's
    // draws fill the caches again.
    _impl->ReleaseDeadMeshes();
    _impl->ReleaseDeadSprites();
    _impl->width = width;
    _impl->height = height;
    _drawCalls = 0;
    _impl->scene.Bind(width, height, sceneScale);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets the sky, which lies exactly at depth 1, pass against a buffer cleared to
    // 1; plain less would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing must be on before the clear below or the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    // Meshes wind their front faces clockwise as seen on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlesDevice::ShowScene() {
    _impl->scene.Show();
}

// Call before the draws that should use this view. Mesh programs pick up the matrix and position
// at their next Use; the rotated axes are for the sky and for particles that face the camera.
void GlesDevice::SetCamera(const Matrix4& viewProjection, const Vec3& cameraPosition,
                           const Quat& cameraRotation) {
    _impl->viewProjection = viewProjection;
    _impl->cameraPosition = cameraPosition;
    _impl->cameraRight = cameraRotation * Vec3::Right();
    _impl->cameraUp = cameraRotation * Vec3::Up();
    _impl->cameraForward = cameraRotation * Vec3::Forward();
    ++_impl->sceneStamp;
}

void GlesDevice::SetLighting(const Vec3& direction, const Color& color, const Color& ambient) {
    // Of unit length, so that no pixel has to normalise it.
    _impl->lightDirection = direction.Normalized();
    // Use sends red, green and blue of both colours; their alpha does not reach the mesh shaders.
    _impl->lightColor = color;
    _impl->ambient = ambient;
    ++_impl->sceneStamp;
}

// Draws one submesh, or nothing when the mesh or shader is unusable, the index is out of range or
// the submesh is empty. Every check comes before the first GL state change for the draw itself.
void GlesDevice::DrawSubMesh(const std::shared_ptr<Mesh>& mesh, int subMesh,
                             const Material& material, const MaterialPropertyBlock& block,
                             const Matrix4& model, const Matrix4& normalMatrix, bool farDetail) {
    GpuMesh* gpu = _impl->Upload(mesh);
    const Shader& shader = material.shader();
    // Without a far version the ordinary shader is used. Property values are looked up by name, so
    // a far shader gets the material's values for the names it declares.
    MeshProgram* program =
        _impl->ProgramFor(farDetail && shader.farDetail() ? *shader.farDetail() : shader);
    if (!gpu || !program || subMesh < 0 || subMesh >= static_cast<int>(gpu->ranges.size())) {
        return;
    }
    const SubRange& range = gpu->ranges[static_cast<std::size_t>(subMesh)];
    if (range.count == 0) {
        return;
    }
    _impl->Use(*program);
    glUniformMatrix4fv(program->model, 1, GL_FALSE, model.m);
    // The upper left 3 by 3 of a matrix stored by columns: elements 3, 7 and 11 end the first
    // three columns and are skipped, as is the whole last column.
    const float normal3[9] = {normalMatrix.m[0], normalMatrix.m[1], normalMatrix.m[2],
                              normalMatrix.m[4], normalMatrix.m[5], normalMatrix.m[6],
                              normalMatrix.m[8], normalMatrix.m[9], normalMatrix.m[10]};
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal3);
    // Sent on every draw, because another material or block may have left its values in the same
    // program.
    for (const PropertyUniform& uniform : program->properties) {
        SetPropertyUniform(uniform, material, block);
    }
    glBindVertexArray(gpu->vao);
    // The last argument is a byte offset into the bound index buffer: a range starting at index 6
    // begins at byte 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::uintptr_t{range.start} * sizeof(std::uint32_t)));
    ++_drawCalls;
}

// Fills the pixels that no geometry has covered, so drawing it after the opaque meshes saves
// shading what they hide. It uses the axes stored by SetCamera.
void GlesDevice::DrawSky(const Color& zenith, const Color& horizon, float blendHeight,
                         float tanHalfFov, float aspect) {
    if (!_impl->PrepareSky()) {
        return;
    }
    Impl& impl = *_impl;
    glUseProgram(impl.skyProgram);
    impl.currentProgram = impl.skyProgram;
    glUniform3f(impl.skyRight, impl.cameraRight.x, impl.cameraRight.y, impl.cameraRight.z);
    glUniform3f(impl.skyUp, impl.cameraUp.x, impl.cameraUp.y, impl.cameraUp.z);
    glUniform3f(impl.skyForward, impl.cameraForward.x, impl.cameraForward.y, impl.cameraForward.z);
    // How far the view reaches sideways and up at distance 1: a half-angle tangent of 1 with an
    // aspect of 1.5 gives 1.5 and 1.
    glUniform2f(impl.skyHalfExtent, tanHalfFov * aspect, tanHalfFov);
    glUniform4f(impl.skyZenith, zenith.r, zenith.g, zenith.b, zenith.a);
    glUniform4f(impl.skyHorizon, horizon.r, horizon.g, horizon.b, horizon.a);
    // GLSL leaves smoothstep undefined unless its first edge is below the second, so a height of
    // zero or less is replaced by 1.
    glUniform1f(impl.skyBlendHeight, blendHeight > 0.0f ? blendHeight : 1.0f);
    glUniform2i(impl.skyCells, kSkyColumns, kSkyRows);
    // The grid lies on the far plane: it passes only where the depth is still as cleared.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(impl.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++_drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // The grid's triangles wind counter-clockwise, which BeginFrame makes the back side, so they
    // are drawn with culling off; meshes need it on again.
    glEnable(GL_CULL_FACE);
}

// Draws all particles of one call together, blended over what is already there. They are drawn in
// the order given, with no sorting here, which matters for alpha blending but not for additive.
void GlesDevice::DrawParticles(std::span<const ParticleInstance> particles, const Matrix4& model,
                               ParticleBlend blend, ParticleSprite sprite, ParticleFacing facing) {
    if (particles.empty() || !_impl->PrepareParticles()) {
        return;
    }
    Impl& impl = *_impl;
    glUseProgram(impl.particleProgram);
    impl.currentProgram = impl.particleProgram;
    glUniformMatrix4fv(impl.particleModel, 1, GL_FALSE, model.m);
    glUniformMatrix4fv(impl.particleViewProjection, 1, GL_FALSE, impl.viewProjection.m);
    // Ground particles are spread along the world's right and forward axes and lie flat wherever
    // the camera looks; the others use the camera's axes and face it.
    bool flat = facing == ParticleFacing::Ground;
    Vec3 right = flat ? Vec3::Right() : impl.cameraRight;
    Vec3 up = flat ? Vec3::Forward() : impl.cameraUp;
    glUniform3f(impl.particleRight, right.x, right.y, right.z);
    glUniform3f(impl.particleUp, up.x, up.y, up.z);
    glUniform1i(impl.particleSprite, sprite == ParticleSprite::SoftDisc ? 0 : 1);
    // Bound before the upload, since new indices go into whichever index buffer the current vertex
    // array holds.
    glBindVertexArray(impl.particleVao);
    impl.UploadParticleSquares(particles);
    glDisable(GL_CULL_FACE);
    // Depth is still tested, so nearer geometry hides particles, but it is not written, so
    // particles do not cut pieces out of each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The destination's alpha keeps meaning coverage, for read-backs.
    if (blend == ParticleBlend::Additive) {
        // Red 0.8 at alpha 0.5 over 0.3 gives 0.4 + 0.3 = 0.7, and the destination's alpha is left
        // as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha 0.5 over a coverage of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The count comes from this call's particles, because the index buffer may hold squares for a
    // larger earlier one.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT,
                   nullptr);
    ++_drawCalls;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws the list's runs in order, so later ones cover earlier ones. `atlas` may be null, in which
// case runs of glyphs are skipped.
void GlesDevice::DrawScreen(const FontAtlas* atlas, const ScreenDrawList& list, bool depthTested) {
    if (list.empty() || !_impl->PrepareScreen()) {
        return;
    }
    if (depthTested) {
        // Hidden where the scene is nearer, without hiding anything drawn after.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // FontAtlas winds its glyph triangles counter-clockwise, so with culling on text would vanish
    // as back faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The destination keeps an alpha that still means coverage, for read-backs.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_impl->screenProgram);
    _impl->currentProgram = _impl->screenProgram;
    glUniform2f(_impl->screenSize, static_cast<float>(_impl->width),
                static_cast<float>(_impl->height));
    // The sampler uniform is not set anywhere here and so keeps GLSL's default of 0, which means
    // texture unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_impl->screenVao);
    // The vertices of all runs go up in one piece, and each run then draws its own slice of them.
    _impl->UploadScreenVertices(list.vertices());
    for (const ScreenDrawList::Run& run : list.runs()) {
        if (run.fill == ScreenDrawList::Fill::Material) {
            DrawScreenMaterial(run);
            continue;
        }
        // A material run before this one may have switched programs. The screen size set above
        // stays with the screen program and need not be sent again.
        if (_impl->currentProgram != _impl->screenProgram) {
            glUseProgram(_impl->screenProgram);
            _impl->currentProgram = _impl->screenProgram;
        }
        GLuint texture = _impl->TextureFor(run, atlas);
        if (!texture) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        // Glyph runs read the atlas's red channel as coverage; with 0 the texel's full colour is
        // multiplied in.
        glUniform1i(_impl->screenCoverage, run.fill == ScreenDrawList::Fill::Glyphs ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++_drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Both depth settings are restored whichever branch was taken above, since setting one that
    // did not change costs little.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// An interface material's own program over the same screen triangles.
void GlesDevice::DrawScreenMaterial(const ScreenDrawList::Run& run) {
    // Relies on DrawScreen having bound the vertex array, uploaded the vertices and set the
    // blending. A run without a material, or with a shader that does not build, draws nothing.
    MeshProgram* program = run.material ? _impl->ProgramFor(run.material->shader()) : nullptr;
    if (!program) {
        return;
    }
    // Switches by hand instead of through Use, so camera and light values are not sent and the
    // program's stamp stays untouched; a later mesh draw with it still gets them.
    if (_impl->currentProgram != program->program) {
        glUseProgram(program->program);
        _impl->currentProgram = program->program;
    }
    glUniform2f(program->screenSize, static_cast<float>(_impl->width),
                static_cast<float>(_impl->height));
    // An empty block, so that each property takes the material's own value.
    static const MaterialPropertyBlock kNoOverrides;
    for (const PropertyUniform& uniform : program->properties) {
        SetPropertyUniform(uniform, *run.material, kNoOverrides);
    }
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++_drawCalls;
}

void GlesDevice::Finish() {
    // Blocks until GL has carried out every command given so far.
    glFinish();
}

}  // namespace engine
