#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

TouchTracker::Finger* TouchTracker::Find(int id) {
    // The newest finger of that id: an older one may still be waiting to report its end.
    for (auto it = _fingers.rbegin(); it != _fingers.rend(); ++it) {
        if (it->id == id && !it->lifted) {
            return &*it;
        }
    }
    return nullptr;
}

void TouchTracker::PointerDown(int id, Vec2 position) {
    if (Find(id)) {
        return;  // already down: a repeated press changes nothing
    }
    Finger finger;
    finger.id = id;
    finger.position = position;
    finger.reportedPosition = position;
    _fingers.push_back(finger);
}

void TouchTracker::PointerMoved(int id, Vec2 position) {
    if (Finger* finger = Find(id)) {
        finger->position = position;
    }
}

void TouchTracker::PointerUp(int id, Vec2 position) {
    if (Finger* finger = Find(id)) {
        finger->position = position;
        finger->lifted = true;
    }
}

void TouchTracker::CancelAll() {
    for (Finger& finger : _fingers) {
        finger.lifted = true;
        finger.canceled = true;
    }
}

bool TouchTracker::AnyLifting() const {
    return std::any_of(_fingers.begin(), _fingers.end(),
                       [](const Finger& f) { return f.reported && f.lifted; });
}

void TouchTracker::BuildFrame(float deltaTime, std::vector<Touch>& out) {
    out.clear();
    // A finger that lands while another reports its lift goes down in the next frame: readers
    // of one finger at a time (the game switches multi-touch off) would see only the lift,
    // and the press would be lost.
    const bool lifting = AnyLifting();
    for (Finger& finger : _fingers) {
        if (!finger.reported && lifting) {
            continue;
        }
        Touch touch;
        touch.fingerId = finger.id;
        touch.tapCount = 1;
        touch.position = finger.position;
        touch.rawPosition = finger.position;
        touch.deltaPosition = finger.position - finger.reportedPosition;
        finger.sinceChange += deltaTime;
        if (!finger.reported) {
            // A finger that lifted before its first frame ends in the next one.
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = Vec2();
            finger.reported = true;
        } else if (finger.lifted) {
            touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            finger.ended = true;
        } else if (touch.deltaPosition == Vec2()) {
            touch.phase = TouchPhase::Stationary;
        } else {
            touch.phase = TouchPhase::Moved;
        }
        touch.deltaTime = finger.sinceChange;
        if (touch.phase != TouchPhase::Stationary) {
            finger.sinceChange = 0.0f;
        }
        finger.reportedPosition = finger.position;
        out.push_back(touch);
    }
    _fingers.erase(
        std::remove_if(_fingers.begin(), _fingers.end(), [](const Finger& f) { return f.ended; }),
        _fingers.end());
}

}  // namespace engine
