#include "game/Procedural/PropMeshes.h"

#include "engine/render/MeshBuilder.h"

using engine::Color;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kLight{0.94f, 0.93f, 0.88f};
constexpr Color kDark{0.13f, 0.13f, 0.16f};
constexpr Color kRed{0.86f, 0.22f, 0.2f};
constexpr Color kGold{0.95f, 0.74f, 0.22f};
constexpr Color kBlue{0.25f, 0.47f, 0.9f};

constexpr float kPillarX = PropMeshes::kRoadsideX + 0.3f;

// Squares in two colours along x, `rows` high, starting light at the bottom left.
void AddChequers(MeshBuilder& light, MeshBuilder& dark, const Vec3& lowerLeft, int columns,
                 int rows, float square, float depth) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec3 center = lowerLeft + Vec3{(static_cast<float>(column) + 0.5f) * square,
                                                 (static_cast<float>(row) + 0.5f) * square, 0.0f};
            MeshBuilder& target = (row + column) % 2 == 0 ? light : dark;
            target.AddBox(center, {square, square, depth});
        }
    }
}

// A flat board of squares lying on the ground, `size` squares a side, centred on `center`.
void AddBoard(MeshBuilder& light, MeshBuilder& dark, const Vec3& center, int size, float square) {
    const float half = static_cast<float>(size) * square * 0.5f;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Vec3 at = center + Vec3{(static_cast<float>(column) + 0.5f) * square - half, 0.0f,
                                          (static_cast<float>(row) + 0.5f) * square - half};
            MeshBuilder& target = (row + column) % 2 == 0 ? light : dark;
            target.AddBox(at, {square, 0.06f, square});
        }
    }
}

// A pennant flying outward from a pole at `x`, in the plane across the track so the player
// sees it whole.
void AddPennant(MeshBuilder& cloth, float x, float low, float high, float length) {
    const float side = x < 0.0f ? -1.0f : 1.0f;
    const float middle = (low + high) * 0.5f;
    std::vector<Vec2> outline{{x, low}, {x + side * length, middle}, {x, high}};
    if (side < 0.0f) {
        // Counter-clockwise either way.
        outline = {{x, low}, {x, high}, {x + side * length, middle}};
    }
    cloth.AddExtrusion(outline, 0.02f);
}

std::vector<PropMeshes::Part> Parts(
    std::initializer_list<std::pair<const MeshBuilder*, Color>> all) {
    std::vector<PropMeshes::Part> parts;
    for (const auto& [builder, color] : all) {
        parts.push_back({builder->Build(), color});
    }
    return parts;
}

}  // namespace

std::vector<PropMeshes::Part> PropMeshes::StartGate() {
    MeshBuilder pillars, light, dark;
    for (float side : {-1.0f, 1.0f}) {
        pillars.AddBox({side * kPillarX, kClearance * 0.5f, 0}, {0.35f, kClearance, 0.35f});
    }
    // A narrow chequered banner between the pillars: the player starts right under it, and
    // the camera behind still sees the road ahead below it.
    AddChequers(light, dark, {-kPillarX, kClearance, 0}, 16, 1, kPillarX / 8.0f, 0.2f);
    return Parts({{&pillars, kBlue}, {&light, kLight}, {&dark, kDark}});
}

std::vector<PropMeshes::Part> PropMeshes::FinishArch() {
    MeshBuilder pillars, light, dark, cloth;
    const float top = kClearance + 0.9f;
    for (float side : {-1.0f, 1.0f}) {
        pillars.AddBox({side * kPillarX, top * 0.5f, 0}, {0.45f, top, 0.45f});
        pillars.AddBox({side * kPillarX, top + 0.9f, 0}, {0.06f, 1.8f, 0.06f});
        AddPennant(cloth, side * kPillarX, top + 1.1f, top + 1.75f, 0.9f);
    }
    pillars.AddBox({0, top + 0.15f, 0}, {2.0f * kPillarX + 0.45f, 0.3f, 0.45f});
    // A chess board hung under the beam: two rows of squares across the road.
    AddChequers(light, dark, {-kPillarX, kClearance, 0}, 16, 2, kPillarX / 8.0f, 0.25f);
    return Parts({{&pillars, kGold}, {&light, kLight}, {&dark, kDark}, {&cloth, kRed}});
}

std::vector<PropMeshes::Part> PropMeshes::Posts() {
    MeshBuilder posts, caps;
    for (float side : {-1.0f, 1.0f}) {
        posts.AddBox({side * kPillarX, 0.45f, 0}, {0.16f, 0.9f, 0.16f});
        caps.AddBox({side * kPillarX, 0.97f, 0}, {0.24f, 0.14f, 0.24f});
    }
    return Parts({{&posts, kLight}, {&caps, kRed}});
}

std::vector<PropMeshes::Part> PropMeshes::Flags() {
    MeshBuilder poles, cloth;
    const float x = kPillarX + 0.3f;
    for (float side : {-1.0f, 1.0f}) {
        poles.AddBox({side * x, 1.2f, 0}, {0.07f, 2.4f, 0.07f});
        AddPennant(cloth, side * x, 1.6f, 2.35f, 1.0f);
    }
    return Parts({{&poles, kLight}, {&cloth, kBlue}});
}

std::vector<PropMeshes::Part> PropMeshes::BoardTiles() {
    MeshBuilder light, dark;
    constexpr float kSquare = 0.45f;
    const float x = kPillarX + 2.0f * kSquare;
    for (float side : {-1.0f, 1.0f}) {
        AddBoard(light, dark, {side * x, 0.03f, 0}, 4, kSquare);
    }
    return Parts({{&light, kLight}, {&dark, kDark}});
}

std::vector<PropMeshes::Part> PropMeshes::RoadEdge() {
    // Lies flat on the road where it breaks off: stripes across the deck.
    MeshBuilder light, red;
    constexpr int kStripes = 8;
    const float width = 2.0f * kRoadsideX / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        const float x = -kRoadsideX + (static_cast<float>(i) + 0.5f) * width;
        (i % 2 == 0 ? light : red).AddBox({x, 0.04f, 0}, {width, 0.08f, 0.6f});
    }
    return Parts({{&light, kLight}, {&red, kRed}});
}
