/*
 * Builds solids by appending vertices and index triples to shared arrays, which Build copies into
 * a new mesh. Spheres are revolutions of a half circle, and extrusions close their ends with
 * ear-clipped polygons. Hard edges come from duplicated vertices: normals are averaged per vertex,
 * so triangles sharing one shade smooth and triangles on separate copies do not. To place a single
 * part, note vertexCount() before adding it and pass that number to Transform or Deform
 * afterwards.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Radii up to this count as lying on the axis, where a whole ring shrinks to one vertex.
constexpr float kOnAxis = 1e-5f;

// Positive when b points counter-clockwise of a: (1, 0) and (0, 1) give 1, swapped they give -1.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Angle in degrees by which a path turns at a point between `in` and `out` directions.
float TurnDegrees(Vec2 in, Vec2 out) {
    Vec2 a = in.Normalized(), b = out.Normalized();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN.
    float c = std::clamp(Vec2::Dot(a, b), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

// Expects a, b, c counter-clockwise. The comparisons are strict, so a point on an edge or corner
// counts as outside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross2(b - a, p - a) > 0.0f && Cross2(c - b, p - b) > 0.0f &&
           Cross2(a - c, p - c) > 0.0f;
}

// Outward normal of each corner of a counter-clockwise outline, scaled so that moving every
// corner along it by d moves every edge inward by d (a mitre), kept short at sharp corners.
std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float distance) {
    std::size_t n = outline.size();
    std::vector<Vec2> inset(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        Vec2 e0 = (here - prev).Normalized(), e1 = (next - here).Normalized();
        // A clockwise quarter turn of an edge's direction points out of the outline: a bottom edge
        // running along (1, 0) gives (0, -1).
        Vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);
        Vec2 mitre = (n0 + n1).Normalized();
        // At a square corner `along` is about 0.707, so the corner moves 1.41 times the distance
        // and both edges move by exactly the distance. The floor of 0.35 limits the move to about
        // 2.86 times at sharp corners.
        float along = std::max(Vec2::Dot(mitre, n0), 0.35f);
        inset[i] = here - mitre * (distance / along);
    }
    return inset;
}

}  // namespace

std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec2& uv) {
    _positions.push_back(position);
    _uv.push_back(uv);
    return static_cast<std::uint32_t>(_positions.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    _indices.insert(_indices.end(), {a, b, c});
}

void MeshBuilder::AddRevolution(const std::vector<Vec2>& profile, int segments,
                                float creaseDegrees) {
    std::size_t n = profile.size();
    if (n < 2 || segments < 3) {
        return;
    }
    // Distance travelled along the profile up to each point; divided by the total it becomes the v
    // coordinate, so texture spacing follows the surface and not the height.
    std::vector<float> along(n, 0.0f);
    for (std::size_t k = 1; k < n; ++k) {
        along[k] = along[k - 1] + Vec2::Distance(profile[k - 1], profile[k]);
    }
    // Falls back to 1 when all points coincide, which avoids dividing by zero.
    float length = along.back() > 0.0f ? along.back() : 1.0f;

    auto onAxis = [&](std::size_t k) { return profile[k].x <= kOnAxis; };
    // A point on the axis is one vertex that every segment shares, so the pole shades smooth.
    auto makeRing = [&](std::size_t k) {
        std::vector<std::uint32_t> ring(static_cast<std::size_t>(segments));
        float v = along[k] / length;
        if (onAxis(k)) {
            // Every slot gets the same index, so the code joining rings can look up any segment
            // without a special case.
            std::fill(ring.begin(), ring.end(), AddVertex({0.0f, profile[k].y, 0.0f}, {0.5f, v}));
            return ring;
        }
        for (int j = 0; j < segments; ++j) {
            float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 p(profile[k].x * std::cos(angle), profile[k].y, profile[k].x * std::sin(angle));
            ring[static_cast<std::size_t>(j)] =
                AddVertex(p, {static_cast<float>(j) / static_cast<float>(segments), v});
        }
        return ring;
    };

    // `below[k]` serves the band that ends at point k, `above[k]` the band that starts there. They
    // are the same vertices except at a crease.
    std::vector<std::vector<std::uint32_t>> below(n), above(n);
    for (std::size_t k = 0; k < n; ++k) {
        below[k] = makeRing(k);
        // The first and last points border one band only, so there is nothing to split there.
        bool crease =
            k > 0 && k + 1 < n && !onAxis(k) &&
            TurnDegrees(profile[k] - profile[k - 1], profile[k + 1] - profile[k]) > creaseDegrees;
        above[k] = crease ? makeRing(k) : below[k];
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const auto& lower = above[k];
        const auto& upper = below[k + 1];
        for (int j = 0; j < segments; ++j) {
            auto j0 = static_cast<std::size_t>(j);
            // The last segment wraps round to column 0 and shares its vertices, so shading runs on
            // without a seam.
            auto j1 = static_cast<std::size_t>((j + 1) % segments);
            // Each segment of a band is a quad of two triangles. Where one end lies on the axis,
            // the triangle with two corners there would have no area and is left out.
            if (!onAxis(k)) {
                AddTriangle(lower[j0], upper[j0], lower[j1]);
            }
            if (!onAxis(k + 1)) {
                AddTriangle(upper[j0], upper[j1], lower[j1]);
            }
        }
    }
}

void MeshBuilder::AddExtrusion(const std::vector<Vec2>& outline, float halfDepth, float bevel,
                               float creaseDegrees) {
    std::size_t n = outline.size();
    if (n < 3) {
        return;
    }
    std::vector<Vec2> inset = bevel > 0.0f ? Inset(outline, bevel) : outline;
    std::vector<bool> crease(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        // Measured on the original outline and used for the bevel rings too, so that all rings
        // split the same corners. A square's corners turn by 90 degrees, above the default 50, and
        // are split.
        crease[i] = TurnDegrees(here - prev, next - here) > creaseDegrees;
    }
    // A ring around the outline at one depth: the vertex an edge leaves from and the one it
    // arrives at are the same except at creases.
    struct Ring {
        std::vector<std::uint32_t> leaving, arriving;
    };
    auto makeRing = [&](const std::vector<Vec2>& shape, float z) {
        Ring ring;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 uv(shape[i].x, shape[i].y);
            std::uint32_t v = AddVertex({shape[i].x, shape[i].y, z}, uv);
            ring.leaving.push_back(v);
            ring.arriving.push_back(crease[i] ? AddVertex({shape[i].x, shape[i].y, z}, uv) : v);
        }
        return ring;
    };
    auto joinRings = [&](const Ring& back, const Ring& front) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t next = (i + 1) % n;
            // Taking the leaving vertex of one corner and the arriving vertex of the next keeps
            // the two walls that meet at a crease on separate vertices.
            std::uint32_t a = back.leaving[i], b = back.arriving[next];
            std::uint32_t c = front.leaving[i], d = front.arriving[next];
            AddTriangle(a, b, c);
            AddTriangle(b, d, c);
        }
    };

    // A halfDepth of 0.5 with a bevel of 0.1 puts the caps at 0.6 either way, while the straight
    // walls still end at 0.5.
    float capDepth = halfDepth + std::max(bevel, 0.0f);
    Ring back = makeRing(outline, -halfDepth);
    Ring front = makeRing(outline, halfDepth);
    if (bevel > 0.0f) {
        Ring backBevel = makeRing(inset, -capDepth);
        Ring frontBevel = makeRing(inset, capDepth);
        // joinRings needs the ring with the smaller z first; swapped, the faces would point
        // inward. The slopes reuse the wall's rings, so they shade smoothly into it.
        joinRings(backBevel, back);
        joinRings(front, frontBevel);
    }
    joinRings(back, front);

    std::vector<std::uint32_t> frontCap, backCap;
    for (const Vec2& p : inset) {
        // The caps get vertices of their own, which keeps their rim hard.
        frontCap.push_back(AddVertex({p.x, p.y, capDepth}, p));
        backCap.push_back(AddVertex({p.x, p.y, -capDepth}, p));
    }
    AddPolygon(frontCap, inset, false);
    AddPolygon(backCap, inset, true);
}

// `ring[i]` must be the vertex of `shape[i]`. Cuts off one convex corner at a time whose triangle
// holds no other remaining point; an outline of 5 corners takes two cuts plus the final triangle,
// 3 in all.
void MeshBuilder::AddPolygon(const std::vector<std::uint32_t>& ring, const std::vector<Vec2>& shape,
                             bool flip) {
    std::vector<std::size_t> remaining(shape.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = i;
    }
    auto emit = [&](std::size_t a, std::size_t b, std::size_t c) {
        if (flip) {
            AddTriangle(ring[a], ring[c], ring[b]);
        } else {
            AddTriangle(ring[a], ring[b], ring[c]);
        }
    };
    while (remaining.size() > 3) {
        std::size_t count = remaining.size();
        bool clipped = false;
        for (std::size_t i = 0; i < count && !clipped; ++i) {
            std::size_t a = remaining[(i + count - 1) % count], b = remaining[i],
                        c = remaining[(i + 1) % count];
            // Zero covers corners on a straight line, whose triangle would have no area.
            if (Cross2(shape[b] - shape[a], shape[c] - shape[b]) <= 0.0f) {
                continue;  // reflex corner, not an ear
            }
            bool empty = std::none_of(remaining.begin(), remaining.end(), [&](std::size_t p) {
                return p != a && p != b && p != c &&
                       InsideTriangle(shape[p], shape[a], shape[b], shape[c]);
            });
            if (empty) {
                emit(a, b, c);
                // `count` is out of date after this, so `clipped` ends the scan and the next round
                // starts over.
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            break;  // not a simple counter-clockwise outline; leave the rest open
        }
    }
    if (remaining.size() == 3) {
        emit(remaining[0], remaining[1], remaining[2]);
    }
}

void MeshBuilder::AddBox(const Vec3& center, const Vec3& size) {
    Vec3 h = size * 0.5f;
    // For each face its outward normal n and two axes u, v with Cross(u, v) = n.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Each face has four vertices of its own, 24 for the box, so all its edges are hard.
    for (const auto& face : faces) {
        // For a size of (2, 4, 6) the +x face sits 1 out from the centre and reaches 2 either way
        // in y and 3 in z.
        Vec3 n = Vec3::Scale(face[0], h), u = Vec3::Scale(face[1], h), v = Vec3::Scale(face[2], h);
        Vec3 c = center + n;
        std::uint32_t a = AddVertex(c - u - v, {0, 0});
        std::uint32_t b = AddVertex(c + u - v, {1, 0});
        std::uint32_t d = AddVertex(c + u + v, {1, 1});
        std::uint32_t e = AddVertex(c - u + v, {0, 1});
        AddTriangle(a, b, e);
        AddTriangle(b, d, e);
    }
}

void MeshBuilder::AddSphere(const Vec3& center, float radius, int rings, int segments) {
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float angle =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        // The poles are set to exactly 0 because the cosine of a rounded quarter turn is not, and
        // a large radius could lift it above kOnAxis.
        profile.emplace_back(i == 0 || i == rings ? 0.0f : radius * std::cos(angle),
                             radius * std::sin(angle));
    }
    // Taken before the sphere is added, so that the move to `center` leaves earlier parts alone.
    int first = vertexCount();
    // No turn exceeds 180 degrees, so no ring is split.
    AddRevolution(profile, segments, 180.0f);
    Transform(first, Matrix4::TRS(center, Quat::Identity(), Vec3::One()));
}

void MeshBuilder::Transform(int firstVertex, const Matrix4& transform) {
    Deform(firstVertex, [&](const Vec3& p) { return transform.MultiplyPoint(p); });
}

void MeshBuilder::Deform(int firstVertex, const std::function<Vec3(const Vec3&)>& bend) {
    // A negative start means all vertices. Only positions change; normals are worked out later, in
    // Build, from the bent shape.
    for (std::size_t i = static_cast<std::size_t>(std::max(firstVertex, 0)); i < _positions.size();
         ++i) {
        _positions[i] = bend(_positions[i]);
    }
}

// The normals need both vertices and triangles in place. The builder keeps its arrays, so it can
// be extended and built again into a separate mesh.
std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(_positions);
    mesh->SetUVs(_uv);
    mesh->SetTriangles(_indices, 0);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
