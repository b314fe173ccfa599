#include "game/Gameplay/BigPiecesSpawner.h"

#include <array>

#include "engine/render/GuideLines.h"
#include "engine/scene/Transform.h"

using engine::Vec3;

namespace {
constexpr engine::Color kGuideColor{1.0f, 0.0f, 0.0f, 1.0f};
}

void BigPiecesSpawner::DrawGuides(engine::GuideLines& lines) const {
    const engine::Transform& own = transform();
    const engine::Matrix4 toWorld =
        engine::Matrix4::TRS(own.position(), own.rotation(), own.lossyScale());
    const float middle = Offset + Width * 0.5f;
    const Vec3 size{Width, 0.0f, Length};
    DrawRect(lines, {middle, 0.0f, 0.0f}, size, toWorld);
    DrawRect(lines, {-middle, 0.0f, 0.0f}, size, toWorld);
}

void BigPiecesSpawner::DrawRect(engine::GuideLines& lines, const Vec3& center, const Vec3& size,
                                const engine::Matrix4& transform) {
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    const std::array<Vec3, 4> corners{
        transform.MultiplyPoint({center.x + x, center.y, center.z + z}),
        transform.MultiplyPoint({center.x - x, center.y, center.z + z}),
        transform.MultiplyPoint({center.x - x, center.y, center.z - z}),
        transform.MultiplyPoint({center.x + x, center.y, center.z - z}),
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        lines.Line(corners[i], corners[(i + 1) % corners.size()], kGuideColor);
    }
}
