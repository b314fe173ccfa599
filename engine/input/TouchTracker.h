#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns pointer events that arrive between frames (fingers and the mouse, in pixels with y up)
// into one frame's Touch records: Began in the frame a finger lands, Moved or Stationary while
// it stays, Ended in the frame it lifts. A finger that lands and lifts between two frames
// still shows as Began in one frame and Ended in the next, and a finger that lands in the frame
// another lifts shows as Began in the frame after that lift, so no press is lost.
class TouchTracker {
public:
    void PointerDown(int id, Vec2 position);
    void PointerMoved(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    // Every finger lifts (the window lost focus): they end as Canceled.
    void CancelAll();

    // The touches of a frame that lasted `deltaTime`, oldest finger first (`out` is cleared).
    void BuildFrame(float deltaTime, std::vector<Touch>& out);
    bool empty() const { return _fingers.empty(); }

private:
    struct Finger {
        int id = 0;
        Vec2 position;
        Vec2 reportedPosition;  // where the last frame saw it
        float sinceChange = 0.0f;
        bool reported = false;  // Began has gone out
        bool lifted = false;
        bool canceled = false;
        bool ended = false;  // its last record went out
    };

    Finger* Find(int id);
    bool AnyLifting() const;

    std::vector<Finger> _fingers;
};

}  // namespace engine
