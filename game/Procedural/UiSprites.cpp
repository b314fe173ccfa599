#include "game/Procedural/UiSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/BuiltOnce.h"

namespace {

constexpr float kArrowMargin = 24.0f;
constexpr float kArrowHalfThickness = 4.0f;
constexpr float kArrowHeadLength = 22.0f;
constexpr float kFingerRadius = 24.0f;
constexpr float kHaloRadius = 36.0f;
constexpr float kHaloHalfThickness = 2.5f;
constexpr float kHaloAlpha = 0.55f;
// The halo stays whole inside the picture at both ends of the path.
constexpr float kFingerMargin = kHaloRadius + kHaloHalfThickness + 1.0f;
// The fingertip's path over the frames, as a fraction of the way from left to right.
constexpr std::array<float, UiSprites::kSwipeFrameCount> kFingerPath = {0.0f, 0.5f, 1.0f, 0.5f};

// Coverage of a shape whose edge lies `distance` pixels inside (positive) or outside, with a
// one-pixel soft edge so scaled pictures keep smooth outlines.
float Coverage(float distance) {
    return std::clamp(distance + 0.5f, 0.0f, 1.0f);
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// White pixels whose alpha is the largest coverage of any shape drawn on them.
class Picture {
public:
    Picture(int width, int height)
        : _width(width), _height(height), _alpha(static_cast<std::size_t>(width * height), 0.0f) {}

    template <class Shape>
    void Paint(Shape&& coverageAt) {
        PaintWithin(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height),
                    coverageAt);
    }

    // Only the pixels whose centres lie in the box are looked at: the shape covers none
    // outside it, and a pixel painted with nothing keeps its alpha.
    template <class Shape>
    void PaintWithin(float left, float top, float right, float bottom, Shape&& coverageAt) {
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(_width, static_cast<int>(std::ceil(right)));
        const int y1 = std::min(_height, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float& alpha = _alpha[static_cast<std::size_t>(y * _width + x)];
                alpha = std::max(alpha, coverageAt(x + 0.5f, y + 0.5f));
            }
        }
    }

    void Line(float ax, float ay, float bx, float by, float halfThickness) {
        const float reach = halfThickness + kSoftEdge;
        PaintWithin(std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach,
                    std::max(ay, by) + reach, [=](float x, float y) {
                        return Coverage(halfThickness - DistanceToSegment(x, y, ax, ay, bx, by));
                    });
    }

    void Disc(float cx, float cy, float radius) {
        PaintAround(cx, cy, radius + kSoftEdge, [=](float x, float y) {
            return Coverage(radius - std::hypot(x - cx, y - cy));
        });
    }

    void Ring(float cx, float cy, float radius, float halfThickness, float opacity) {
        PaintAround(cx, cy, radius + halfThickness + kSoftEdge, [=](float x, float y) {
            return opacity *
                   Coverage(halfThickness - std::abs(std::hypot(x - cx, y - cy) - radius));
        });
    }

    float AlphaAt(std::size_t i) const { return _alpha[i]; }
    std::size_t PixelCount() const { return _alpha.size(); }

    engine::Sprite ToSprite() const {
        std::vector<std::uint8_t> rgba(_alpha.size() * 4, 255);
        for (std::size_t i = 0; i < _alpha.size(); ++i) {
            rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(_alpha[i] * 255.0f));
        }
        return engine::Sprite(_width, _height, std::move(rgba));
    }

private:
    // Past a shape's edge its coverage fades out over half a pixel; a whole one is room enough.
    static constexpr float kSoftEdge = 1.0f;

    template <class Shape>
    void PaintAround(float cx, float cy, float reach, Shape&& coverageAt) {
        PaintWithin(cx - reach, cy - reach, cx + reach, cy + reach, coverageAt);
    }

    int _width;
    int _height;
    std::vector<float> _alpha;
};

void DrawArrow(Picture& picture) {
    float y = UiSprites::SwipeArrowY();
    float left = kArrowMargin, right = UiSprites::kSwipeWidth - kArrowMargin;
    float head = kArrowHeadLength * 0.7f;
    picture.Line(left, y, right, y, kArrowHalfThickness);
    for (float tip : {left, right}) {
        float back = tip == left ? tip + head : tip - head;
        picture.Line(tip, y, back, y - head, kArrowHalfThickness);
        picture.Line(tip, y, back, y + head, kArrowHalfThickness);
    }
}

// Inside a triangle: the least signed distance to its three edges (positive inside), for
// corners given clockwise on screen (y down).
float TriangleInside(float x, float y, const std::array<float, 6>& c) {
    float inside = 1e9f;
    for (int i = 0; i < 3; ++i) {
        const float ax = c[2 * i], ay = c[2 * i + 1];
        const float bx = c[(2 * i + 2) % 6], by = c[(2 * i + 3) % 6];
        const float ex = bx - ax, ey = by - ay;
        inside = std::min(inside, ((x - ax) * ey - (y - ay) * ex) / -std::hypot(ex, ey));
    }
    return inside;
}

// The dark plate's colour and opacity, under the white sign.
constexpr std::array<float, 4> kPlate = {0.11f, 0.15f, 0.24f, 0.9f};

// A white sign over a dark disc: the sign's coverage mixes white over the plate's colour.
engine::Sprite Badge(const Picture& sign) {
    constexpr float kSide = UiSprites::kBadgeSide;
    Picture plate(UiSprites::kBadgeSide, UiSprites::kBadgeSide);
    plate.Disc(kSide * 0.5f, kSide * 0.5f, kSide * 0.5f - 1.0f);
    std::vector<std::uint8_t> rgba(plate.PixelCount() * 4);
    for (std::size_t i = 0; i < plate.PixelCount(); ++i) {
        const float white = sign.AlphaAt(i);
        for (std::size_t k = 0; k < 3; ++k) {
            rgba[i * 4 + k] = static_cast<std::uint8_t>(
                std::lround((kPlate[k] + (1.0f - kPlate[k]) * white) * 255.0f));
        }
        const float alpha = std::max(plate.AlphaAt(i) * kPlate[3], white);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
    return engine::Sprite(UiSprites::kBadgeSide, UiSprites::kBadgeSide, std::move(rgba));
}

engine::Sprite MakePauseBadge() {
    constexpr float kSide = UiSprites::kBadgeSide;
    Picture sign(UiSprites::kBadgeSide, UiSprites::kBadgeSide);
    for (float x : {kSide * 0.39f, kSide * 0.61f}) {
        sign.Line(x, kSide * 0.3f, x, kSide * 0.7f, kSide * 0.06f);
    }
    return Badge(sign);
}

engine::Sprite MakeResumeBadge() {
    constexpr float kSide = UiSprites::kBadgeSide;
    Picture sign(UiSprites::kBadgeSide, UiSprites::kBadgeSide);
    const std::array<float, 6> corners = {kSide * 0.38f, kSide * 0.28f, kSide * 0.74f,
                                          kSide * 0.5f,  kSide * 0.38f, kSide * 0.72f};
    sign.Paint([&](float x, float y) { return Coverage(TriangleInside(x, y, corners)); });
    return Badge(sign);
}

std::vector<engine::Sprite> MakeSwipeHintFrames() {
    std::vector<engine::Sprite> frames;
    for (int frame = 0; frame < UiSprites::kSwipeFrameCount; ++frame) {
        Picture picture(UiSprites::kSwipeWidth, UiSprites::kSwipeHeight);
        DrawArrow(picture);
        float x = UiSprites::SwipeFingerX(frame), y = UiSprites::SwipeFingerY();
        picture.Disc(x, y, kFingerRadius);
        picture.Ring(x, y, kHaloRadius, kHaloHalfThickness, kHaloAlpha);
        frames.push_back(picture.ToSprite());
    }
    return frames;
}

}  // namespace

const engine::Sprite& UiSprites::PauseBadge() {
    return engine::BuiltOnce<&MakePauseBadge>();
}

const engine::Sprite& UiSprites::ResumeBadge() {
    return engine::BuiltOnce<&MakeResumeBadge>();
}

float UiSprites::SwipeFingerX(int frame) {
    float span = kSwipeWidth - 2.0f * kFingerMargin;
    return kFingerMargin + span * kFingerPath[static_cast<std::size_t>(frame % kSwipeFrameCount)];
}

const std::vector<engine::Sprite>& UiSprites::SwipeHintFrames() {
    return engine::BuiltOnce<&MakeSwipeHintFrames>();
}
