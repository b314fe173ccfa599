#include "game/Procedural/PieceMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 32;

// How finely a piece is cut: the share of the full build's steps along its profile and of its
// segments around it. Far pieces cover a few dozen pixels; a coarse cut looks the same there
// and costs a fraction of the vertices.
struct Detail {
    float profile = 1.0f;
    float around = 1.0f;

    int Steps(int full) const {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * profile)));
    }
    int Segments(int full, int fewest = 6) const {
        return std::max(fewest, static_cast<int>(std::lround(static_cast<float>(full) * around)));
    }
};

// The profiles and turns below are written at a fineness no screen needs: the nearest piece
// spans a few hundred pixels, where three quarters of the turns and three fifths of the steps
// keep its outline within a pixel of the finest cut, and a software-rendered frame pays for every
// triangle.
// A piece seen at a third of that size (a crowd around the player, enemies down the road) keeps
// its outline as well with three quarters of those steps and two thirds of the turns (fewer
// steps show on its head); one smaller still, a few dozen pixels, with a third of the steps and
// a third of the turns.
constexpr std::array<Detail, 3> kDetails{{{0.6f, 0.75f}, {0.45f, 0.5f}, {0.2f, 0.25f}}};

// A profile drawn as straight runs and smooth bends, from the bottom of the piece upward.
class Profile {
public:
    explicit Profile(const Detail& detail) : _detail(detail) {}
    Profile& To(float radius, float height) {
        _points.emplace_back(radius, height);
        return *this;
    }
    // A quadratic bend from the last point through the pull of `control` to `end`.
    Profile& Bend(Vec2 control, Vec2 end, int fullSteps = 8) {
        const int steps = _detail.Steps(fullSteps);
        Vec2 start = _points.back();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            float u = 1.0f - t;
            _points.push_back(start * (u * u) + control * (2.0f * u * t) + end * (t * t));
        }
        return *this;
    }
    // Part of a circle around `center`, from `fromDegrees` to `toDegrees` (0 = outward,
    // 90 = up).
    Profile& Arc(Vec2 center, float radius, float fromDegrees, float toDegrees,
                 int fullSteps = 10) {
        const int steps = _detail.Steps(fullSteps);
        for (int i = 0; i <= steps; ++i) {
            float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                         static_cast<float>(steps)) *
                      kPi / 180.0f;
            _points.emplace_back(std::max(center.x + radius * std::cos(a), 0.0f),
                                 center.y + radius * std::sin(a));
        }
        return *this;
    }
    const std::vector<Vec2>& points() const { return _points; }

private:
    Detail _detail;
    std::vector<Vec2> _points;
};

// The foot every piece stands on: a wide disc with a bevelled edge, a cove and a bead.
Profile Foot(float radius, const Detail& d) {
    Profile p(d);
    p.To(0, 0).To(radius, 0).To(radius, 0.045f);
    p.Bend({radius, 0.075f}, {radius - 0.04f, 0.085f}, 3);
    p.Bend({radius - 0.085f, 0.09f}, {radius - 0.075f, 0.125f}, 3);
    p.Arc({radius - 0.08f, 0.145f}, 0.02f, -80, 80, 4);
    return p;
}

// A narrow ring that separates the stem from the head.
void Collar(Profile& p, float height, float radius, float innerRadius) {
    p.To(innerRadius, height);
    p.Bend({radius, height}, {radius, height + 0.025f}, 3);
    p.Bend({radius, height + 0.05f}, {innerRadius, height + 0.05f}, 3);
}

float Angle(const Vec3& p) {
    return std::atan2(p.z, p.x);
}

float Radius(const Vec3& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

Vec3 AtAngle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void BuildPawn(MeshBuilder& b, const Detail& d) {
    Profile p = Foot(0.3f, d);
    p.Bend({0.17f, 0.2f}, {0.12f, 0.48f}, 6);
    Collar(p, 0.48f, 0.19f, 0.1f);
    // The head sits on the collar: most of a ball.
    p.Arc({0, 0.7f}, 0.17f, -55, 90, 10);
    b.AddRevolution(p.points(), d.Segments(kSegments));
}

void BuildRook(MeshBuilder& b, const Detail& d) {
    constexpr int kMerlons = 6;
    constexpr int kGap = 2;  // vertices per notch; the notch spans kGap + 1 segments
    // A merlon needs a segment on each side of its notch.
    const int segmentsPerMerlon = d.Segments(8, kGap + 2);
    const int rookSegments = kMerlons * segmentsPerMerlon;
    constexpr float kNotchFloor = 0.8f;
    Profile p = Foot(0.33f, d);
    p.Bend({0.22f, 0.2f}, {0.21f, 0.3f}, 4);
    p.Bend({0.19f, 0.5f}, {0.2f, 0.62f}, 4);
    p.Bend({0.27f, 0.64f}, {0.27f, 0.72f}, 4);
    p.To(0.27f, 0.92f).To(0.18f, 0.92f).To(0.18f, kNotchFloor).To(0, kNotchFloor);
    b.AddRevolution(p.points(), rookSegments);
    // Crenels: in every sixth of the turn the wall above the floor is cut away. The cut's
    // corner vertices slide onto the neighbouring merlon's edge so the notch has upright sides.
    const float step = 2.0f * kPi / rookSegments;
    b.Deform(0, [&](const Vec3& v) {
        if (v.y <= kNotchFloor + 1e-4f || Radius(v) < 0.05f) {
            return v;
        }
        float angle = Angle(v);
        int index = static_cast<int>(std::lround((angle < 0 ? angle + 2 * kPi : angle) / step)) %
                    rookSegments;
        int inMerlon = index % segmentsPerMerlon;
        if (inMerlon < 1 || inMerlon > kGap) {
            return v;
        }
        float snapped = angle;
        if (inMerlon == 1) {
            snapped = static_cast<float>(index - 1) * step + 0.02f * step;
        } else if (inMerlon == kGap) {
            snapped = static_cast<float>(index + 1) * step - 0.02f * step;
        }
        return AtAngle(Radius(v), snapped, kNotchFloor);
    });
}

void BuildKnight(MeshBuilder& b, const Detail& d) {
    Profile foot = Foot(0.31f, d);
    foot.Bend({0.22f, 0.2f}, {0.24f, 0.22f}, 3).To(0.24f, 0.24f).To(0, 0.24f);
    b.AddRevolution(foot.points(), d.Segments(kSegments));

    // The head in side view, muzzle toward +x, drawn counter-clockwise from the back of the
    // neck's foot.
    const std::vector<Vec2> head = {
        {-0.2f, 0.2f},    {0.16f, 0.2f},  {0.2f, 0.28f},    {0.2f, 0.38f},   {0.16f, 0.46f},
        {0.15f, 0.52f},   {0.22f, 0.56f}, {0.3f, 0.585f},   {0.345f, 0.62f}, {0.355f, 0.67f},
        {0.33f, 0.72f},   {0.26f, 0.76f}, {0.19f, 0.81f},   {0.15f, 0.87f},  {0.13f, 0.96f},
        {0.09f, 1.0f},    {0.06f, 0.93f}, {0.02f, 0.95f},   {-0.02f, 0.92f}, {-0.09f, 0.88f},
        {-0.15f, 0.82f},  {-0.2f, 0.73f}, {-0.235f, 0.62f}, {-0.25f, 0.5f},  {-0.25f, 0.38f},
        {-0.235f, 0.28f},
    };
    int first = b.vertexCount();
    b.AddExtrusion(head, 0.075f, 0.035f);
    // Slimmer toward the muzzle and the ears. The narrowing is linear in x and y so that the
    // flat sides stay flat and shade evenly.
    b.Deform(first, [](const Vec3& v) {
        float narrow = 1.0f - 0.45f * (v.x + 0.25f) / 0.6f - 0.2f * (v.y - 0.2f) / 0.8f;
        return Vec3(v.x, v.y, v.z * narrow);
    });
    for (float side : {-1.0f, 1.0f}) {
        b.AddSphere({0.17f, 0.8f, side * 0.055f}, 0.024f, d.Steps(6), d.Segments(12));  // the eyes
    }
    // Turned so the muzzle looks along +z.
    b.Transform(first,
                engine::Matrix4::TRS({0, 0, -0.03f}, engine::Quat::Euler(0, -90, 0), Vec3::One()));
}

void BuildBishop(MeshBuilder& b, const Detail& d) {
    Profile p = Foot(0.3f, d);
    p.Bend({0.15f, 0.2f}, {0.085f, 0.47f}, 6);
    Collar(p, 0.47f, 0.165f, 0.08f);
    // The mitre: an egg drawn up to a point, finely ringed so the slit cuts cleanly.
    p.To(0.075f, 0.53f);
    p.Bend({0.2f, 0.58f}, {0.16f, 0.72f}, 10);
    p.Bend({0.12f, 0.85f}, {0.0f, 0.93f}, 12);
    b.AddRevolution(p.points(), d.Segments(64));
    // The slit: a smooth V cut into the front half of the mitre, running down from the upper
    // left to the right as seen from the front.
    const Vec3 slitNormal = Vec3(0.55f, 0.8f, 0).Normalized();
    const Vec3 slitPoint(0, 0.74f, 0);
    constexpr float kHalfWidth = 0.03f;
    b.Deform(0, [&](const Vec3& v) {
        if (v.y < 0.56f || v.z <= 0.0f) {
            return v;
        }
        float distance = std::abs(Vec3::Dot(v - slitPoint, slitNormal));
        float cut = std::clamp(1.0f - distance / kHalfWidth, 0.0f, 1.0f);
        return Vec3(v.x, v.y, v.z * (1.0f - 0.8f * cut));
    });
    b.AddSphere({0, 0.955f, 0}, 0.035f, d.Steps(6), d.Segments(12));
}

void BuildQueen(MeshBuilder& b, const Detail& d) {
    constexpr int kPoints = 9;
    constexpr float kRim = 0.84f;
    Profile p = Foot(0.34f, d);
    p.Bend({0.2f, 0.2f}, {0.12f, 0.5f}, 6);
    Collar(p, 0.5f, 0.2f, 0.11f);
    p.To(0.11f, 0.56f);
    p.Bend({0.12f, 0.7f}, {0.22f, kRim}, 7);
    p.To(0.2f, kRim + 0.01f).To(0.16f, kRim - 0.03f);
    p.Bend({0.13f, 0.9f}, {0, 0.9f}, 4);
    b.AddRevolution(p.points(), d.Segments(54));
    // Points of the crown: the rim rises to a peak nine times round.
    auto peak = [](float angle) {
        float phase = std::fmod(angle * kPoints / (2 * kPi) + 100.0f, 1.0f);
        return 1.0f - std::abs(phase * 2.0f - 1.0f);
    };
    b.Deform(0, [&](const Vec3& v) {
        if (v.y < kRim - 0.035f || Radius(v) < 0.155f) {
            return v;
        }
        return Vec3(v.x, v.y + 0.08f * std::pow(peak(Angle(v)), 1.5f), v.z);
    });
    for (int i = 0; i < kPoints; ++i) {
        float angle = (static_cast<float>(i) + 0.5f) * 2 * kPi / kPoints;
        b.AddSphere(AtAngle(0.21f, angle, kRim + 0.085f), 0.022f, d.Steps(4), d.Segments(8));
    }
    b.AddSphere({0, 0.93f, 0}, 0.05f, d.Steps(6), d.Segments(12));
}

void BuildKing(MeshBuilder& b, const Detail& d) {
    Profile p = Foot(0.34f, d);
    p.Bend({0.21f, 0.2f}, {0.13f, 0.5f}, 6);
    Collar(p, 0.5f, 0.21f, 0.12f);
    p.To(0.12f, 0.56f);
    p.Bend({0.13f, 0.67f}, {0.19f, 0.75f}, 6);
    // A bead under the crown, then the crown's dome.
    p.Arc({0.19f, 0.77f}, 0.02f, -90, 90, 4);
    p.To(0.18f, 0.8f);
    p.Bend({0.16f, 0.86f}, {0.05f, 0.87f}, 4);
    p.To(0.05f, 0.885f).To(0, 0.885f);
    b.AddRevolution(p.points(), d.Segments(kSegments));
    // The cross, its arms across the piece's face.
    b.AddBox({0, 0.98f, 0}, {0.06f, 0.2f, 0.06f});
    b.AddBox({0, 1.0f, 0}, {0.18f, 0.06f, 0.06f});
}

// Stands the piece exactly 1 unit tall on the origin.
void NormaliseHeight(MeshBuilder& b) {
    auto mesh = b.Build();
    float top = mesh->bounds().Max().y;
    float bottom = mesh->bounds().Min().y;
    float scale = 1.0f / (top - bottom);
    b.Deform(0, [&](const Vec3& v) { return Vec3(v.x, v.y - bottom, v.z) * scale; });
}

}  // namespace

std::shared_ptr<engine::Mesh> PieceMeshes::Build(PieceTypes type, PieceDetail level) {
    const Detail& detail = kDetails.at(static_cast<std::size_t>(level));
    MeshBuilder builder;
    switch (type) {
        case PieceTypes::Pawn:
            BuildPawn(builder, detail);
            break;
        case PieceTypes::Rook:
            BuildRook(builder, detail);
            break;
        case PieceTypes::Knight:
            BuildKnight(builder, detail);
            break;
        case PieceTypes::Bishop:
            BuildBishop(builder, detail);
            break;
        case PieceTypes::Queen:
            BuildQueen(builder, detail);
            break;
        case PieceTypes::King:
            BuildKing(builder, detail);
            break;
    }
    NormaliseHeight(builder);
    return builder.Build();
}

const std::shared_ptr<engine::Mesh>& PieceMeshes::Shared(PieceTypes type) {
    // All six at once, the first time any is asked for: sessions on several threads then
    // share meshes that nobody writes again.
    static const std::array<std::shared_ptr<engine::Mesh>, 6> meshes = [] {
        std::array<std::shared_ptr<engine::Mesh>, 6> built;
        for (std::size_t i = 0; i < built.size(); ++i) {
            const auto type = static_cast<PieceTypes>(i);
            auto middle = Build(type, PieceDetail::Middle);
            middle->SetFarDetail(Build(type, PieceDetail::Far));
            built[i] = Build(type);
            built[i]->SetFarDetail(std::move(middle));
        }
        return built;
    }();
    return meshes.at(static_cast<std::size_t>(type));
}
