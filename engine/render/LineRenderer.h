#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// A polyline through its positions, drawn over the scene as a ribbon facing the screen whose
// width (in world units) and colour run from the start values at the first position to the
// end values at the last. Positions are world points, or points of its node's space when
// `useWorldSpace` is false.
class LineRenderer : public Component {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Keeps the positions that remain; new ones start at the origin.
    void setPositionCount(int count);
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    // Where position `index` is in the world.
    Vec3 WorldPosition(int index) const;
    // The width and colour at a share 0..1 of the way from the first position to the last.
    float WidthAt(float share) const;
    Color ColorAt(float share) const;

    // Every enabled line on an active node of `world`, in the order they were enabled.
    static void CollectActive(const World& world, std::vector<LineRenderer*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vec3> _positions;
};

}  // namespace engine
