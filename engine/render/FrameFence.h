#pragma once

namespace engine {

// Keeps at most one frame in the GL driver: a driver that queues frames without waiting (a
// software one, a virtual display) would otherwise pile them up, with the memory and the lag
// that go with them. Call AfterSwap once a frame, with the context current.
class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Fences the frame just swapped and waits until the one before it is done; where the driver
    // gives no fence, waits until everything is done.
    void AfterSwap();

private:
    void* _previous = nullptr;
};

}  // namespace engine
