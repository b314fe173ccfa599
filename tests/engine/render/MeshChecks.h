#pragma once

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

namespace engine::test {

// What a solid's triangles say about it once vertices at the same place count as one.
struct SolidReport {
    int openEdges = 0;         // edges with one face only
    int misorientedEdges = 0;  // edges whose two faces run the same way (a flipped face)
    float volume = 0.0f;       // positive when the faces point outward
};

inline SolidReport InspectSolid(const Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    auto key = [](const Vec3& p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<Key, int> welded;
    std::vector<int> weldedId;
    for (const Vec3& v : mesh.vertices()) {
        weldedId.push_back(welded.emplace(key(v), static_cast<int>(welded.size())).first->second);
    }
    std::map<std::pair<int, int>, int> directed;
    SolidReport report;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& indices = mesh.GetTriangles(s);
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vec3& a = mesh.vertices()[indices[t]];
            const Vec3& b = mesh.vertices()[indices[t + 1]];
            const Vec3& c = mesh.vertices()[indices[t + 2]];
            report.volume += Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0f;
            int w[3] = {weldedId[indices[t]], weldedId[indices[t + 1]], weldedId[indices[t + 2]]};
            if (w[0] == w[1] || w[1] == w[2] || w[0] == w[2]) {
                continue;  // collapsed to a line: no surface
            }
            for (int e = 0; e < 3; ++e) {
                ++directed[{w[e], w[(e + 1) % 3]}];
            }
        }
    }
    for (const auto& [edge, count] : directed) {
        int reverse =
            directed.count({edge.second, edge.first}) ? directed.at({edge.second, edge.first}) : 0;
        if (count > reverse) {
            report.openEdges += count - reverse;
        }
        if (count > 1) {
            report.misorientedEdges += count - 1;
        }
    }
    return report;
}

}  // namespace engine::test
