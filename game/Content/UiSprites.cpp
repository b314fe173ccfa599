/*
 * Draws the frames of the swipe hint in code: a double-headed arrow, then a fingertip disc with a
 * halo ring at that frame's point of the path. Shapes are described by distance to their edge,
 * Coverage turns that distance into alpha, and a Picture keeps one alpha per pixel until ToSprite
 * packs it into RGBA. Each frame starts from an empty Picture, so nothing carries over between
 * frames.
 */
#include "game/Content/UiSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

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
    // A point exactly on the edge gets 0.5; half a pixel inside reaches 1 and half a pixel outside
    // reaches 0.
    return std::clamp(distance + 0.5f, 0.0f, 1.0f);
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // t is the nearest point's place along the segment. Clamping it to 0..1 makes points beyond an
    // end measure to that end, which rounds the line's caps. The two ends must differ, because the
    // squared length is the divisor.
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
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                float& alpha = _alpha[static_cast<std::size_t>(y * _width + x)];
                // Sampled at the pixel's centre. Taking the maximum instead of a sum keeps
                // overlapping strokes from growing denser where they meet, and makes the paint
                // order irrelevant.
                alpha = std::max(alpha, coverageAt(x + 0.5f, y + 0.5f));
            }
        }
    }

    void Line(float ax, float ay, float bx, float by, float halfThickness) {
        Paint([=](float x, float y) {
            return Coverage(halfThickness - DistanceToSegment(x, y, ax, ay, bx, by));
        });
    }

    void Disc(float cx, float cy, float radius) {
        Paint([=](float x, float y) { return Coverage(radius - std::hypot(x - cx, y - cy)); });
    }

    void Ring(float cx, float cy, float radius, float halfThickness, float opacity) {
        Paint([=](float x, float y) {
            // The inner difference is the distance from the ring's centre line, so both rims get a
            // soft edge. With radius 36 and half thickness 2.5, full opacity runs from 34 to 38
            // and fades out at 33 and 39.
            return opacity *
                   Coverage(halfThickness - std::abs(std::hypot(x - cx, y - cy) - radius));
        });
    }

    engine::Sprite ToSprite() const {
        // Every byte starts at 255, so the loop writes only the fourth byte of each pixel and the
        // colour stays white even where alpha is 0.
        std::vector<std::uint8_t> rgba(_alpha.size() * 4, 255);
        for (std::size_t i = 0; i < _alpha.size(); ++i) {
            rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(_alpha[i] * 255.0f));
        }
        return engine::Sprite(_width, _height, std::move(rgba));
    }

private:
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
        // Comparing floats exactly works here because tip is a copy of left or right. Stepping
        // back and sideways by the same 15.4 pixels puts the head strokes at 45 degrees.
        float back = tip == left ? tip + head : tip - head;
        picture.Line(tip, y, back, y - head, kArrowHalfThickness);
        picture.Line(tip, y, back, y + head, kArrowHalfThickness);
    }
}

}  // namespace

float UiSprites::SwipeFingerX(int frame) {
    float span = kSwipeWidth - 2.0f * kFingerMargin;
    // The remainder lets a running counter loop, so frame 5 shows the place of frame 1. The
    // counter must not be negative, or the index would fall outside the path.
    return kFingerMargin + span * kFingerPath[static_cast<std::size_t>(frame % kSwipeFrameCount)];
}

std::vector<engine::Sprite> UiSprites::SwipeHintFrames() {
    std::vector<engine::Sprite> frames;
    for (int frame = 0; frame < kSwipeFrameCount; ++frame) {
        Picture picture(kSwipeWidth, kSwipeHeight);
        DrawArrow(picture);
        float x = SwipeFingerX(frame), y = SwipeFingerY();
        picture.Disc(x, y, kFingerRadius);
        picture.Ring(x, y, kHaloRadius, kHaloHalfThickness, kHaloAlpha);
        frames.push_back(picture.ToSprite());
    }
    return frames;
}
