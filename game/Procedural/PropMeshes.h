#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

// The roadside props, made in code from boxes and flat outlines. Each prop is built around its
// own origin on the track's centre line, facing +z (along the track), and keeps clear of the
// road (its deck and kerbs reach 2.3 to either side) except where it spans it overhead or, for
// the hidden-segment edge, lies flat on it.
class PropMeshes {
public:
    // One colour of a prop: every part of the prop in that colour, as one mesh.
    struct Part {
        std::shared_ptr<engine::Mesh> mesh;
        engine::Color color;
    };

    // A gate over the start: pillars and a chequered banner.
    static std::vector<Part> StartGate();
    // A taller arch over the finish: pillars, a beam, a chess board hung under it, pennants.
    static std::vector<Part> FinishArch();
    // A pair of short posts, one either side.
    static std::vector<Part> Posts();
    // A pair of poles with pennants flying outward.
    static std::vector<Part> Flags();
    // A small chess board lying flat either side.
    static std::vector<Part> BoardTiles();
    // Stripes lying flat across the road where it breaks off.
    static std::vector<Part> RoadEdge();

    // Nothing but the gate and the arch comes nearer the centre line than this, so props
    // never stand where a piece runs.
    static constexpr float kRoadsideX = 2.8f;
    // The gate's and the arch's crossbars hang this high over the road, near the chasing
    // camera's height, so that they frame the road ahead instead of hiding it.
    static constexpr float kClearance = 4.5f;
};
