#include "game/TrackBuilder/ProfileShape.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace Brevane::TrackBuilder {

using engine::Vec2;

namespace {

constexpr float kHalfDeck = 2.0f;
constexpr float kKerbWidth = 0.3f;
constexpr float kKerbHeight = 0.3f;
// Sharing corner vertices averages the kerb's side normal into the deck; a short flat run next
// to each kerb keeps that shading at the edge instead of across the whole deck.
constexpr float kEdgeRun = 0.1f;
constexpr engine::Color kRoadColor{0.36f, 0.40f, 0.47f, 1.0f};
// Three lanes across the deck: two dashed lines a third of the way in from each side.
constexpr float kLaneLineX = kHalfDeck / 3.0f;
constexpr float kLaneLineHalfWidth = 0.05f;

std::vector<float> UByOutlineLength(const std::vector<Vec2>& points) {
    std::vector<float> u(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        u[i] = u[i - 1] + Vec2::Distance(points[i - 1], points[i]);
    }
    const float total = u.back();
    for (float& value : u) {
        value /= total;
    }
    return u;
}

// The texture coordinate across the profile where its flat deck (y = 0) passes `x`.
float UAcrossDeck(const ProfileShape& profile, float x) {
    for (std::size_t i = 1; i < profile.Points.size(); ++i) {
        const Vec2& a = profile.Points[i - 1];
        const Vec2& b = profile.Points[i];
        if (a.y == 0.0f && b.y == 0.0f && a.x <= x && x <= b.x && b.x > a.x) {
            float t = (x - a.x) / (b.x - a.x);
            return profile.UV[i - 1] + (profile.UV[i] - profile.UV[i - 1]) * t;
        }
    }
    return 0.0f;
}

}  // namespace

engine::Vec3 ProfileShape::operator[](int i) const {
    const Vec2& p = Points[static_cast<std::size_t>(i)];
    return {p.x, p.y, 0.0f};
}

float ProfileShape::DeckHalfWidth() const {
    std::size_t centre = 0;
    while (centre + 1 < Points.size() && !(Points[centre + 1].x >= 0.0f)) {
        ++centre;
    }
    if (centre + 1 >= Points.size() || Points[centre].y != 0.0f || Points[centre + 1].y != 0.0f ||
        Points[centre].x > 0.0f) {
        return 0.0f;
    }
    std::size_t left = centre;
    while (left > 0 && Points[left - 1].y == 0.0f && Points[left - 1].x < Points[left].x) {
        --left;
    }
    std::size_t right = centre + 1;
    while (right + 1 < Points.size() && Points[right + 1].y == 0.0f &&
           Points[right + 1].x > Points[right].x) {
        ++right;
    }
    return std::min(-Points[left].x, Points[right].x);
}

ProfileShape ProfileShape::Road() {
    const float outer = kHalfDeck + kKerbWidth;
    const float inner = kHalfDeck - kEdgeRun;
    ProfileShape road;
    // Left to right: kerb outside, kerb top, kerb inside, deck, and the same mirrored.
    road.Points = {{-outer, 0.0f},     {-outer, kKerbHeight},    {-kHalfDeck, kKerbHeight},
                   {-kHalfDeck, 0.0f}, {-inner, 0.0f},           {inner, 0.0f},
                   {kHalfDeck, 0.0f},  {kHalfDeck, kKerbHeight}, {outer, kKerbHeight},
                   {outer, 0.0f}};
    road.UV = UByOutlineLength(road.Points);
    road.Material = engine::Material::Create("Road");
    if (road.Material) {
        road.Material->setName("TrackBuilder/Road");
        road.Material->setColor(kRoadColor);
        road.Material->SetFloat("_LaneLeft", UAcrossDeck(road, -kLaneLineX));
        road.Material->SetFloat("_LaneRight", UAcrossDeck(road, kLaneLineX));
        const float deckU = UAcrossDeck(road, kHalfDeck) - UAcrossDeck(road, -kHalfDeck);
        road.Material->SetFloat("_LaneHalfWidth", kLaneLineHalfWidth * deckU / (2.0f * kHalfDeck));
    }
    return road;
}

}  // namespace Brevane::TrackBuilder
