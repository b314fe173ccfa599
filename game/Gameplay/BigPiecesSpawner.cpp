/*
 * Works out two equal rectangles mirrored about the local plane x = 0 and outlines them with debug
 * lines. The corners are computed in local space and then moved to world space one by one, so the
 * outlines turn and stretch with the object.
 */
#include "game/Gameplay/BigPiecesSpawner.h"

#include <array>

#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"

using engine::Vec3;

namespace {
constexpr engine::Color kGuideColor{1.0f, 0.0f, 0.0f, 1.0f};
}

void BigPiecesSpawner::OnDrawGuides(engine::DebugDraw& draw) {
    const engine::Transform& own = transform();
    const engine::Matrix4 toWorld =
        engine::Matrix4::TRS(own.position(), own.rotation(), own.lossyScale());
    // Offset reaches the near edge, not the centre. With Offset 5 and Width 5 the middle is 7.5,
    // so the areas cover x from 5 to 10 and from -10 to -5.
    const float middle = Offset + Width * 0.5f;
    const Vec3 size{Width, 0.0f, Length};
    DrawRect(draw, {middle, 0.0f, 0.0f}, size, toWorld);
    DrawRect(draw, {-middle, 0.0f, 0.0f}, size, toWorld);
}

void BigPiecesSpawner::DrawRect(engine::DebugDraw& draw, const Vec3& center, const Vec3& size,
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
        // The remainder joins corner 3 back to corner 0 and closes the outline.
        draw.DrawLine(corners[i], corners[(i + 1) % corners.size()], kGuideColor);
    }
}
