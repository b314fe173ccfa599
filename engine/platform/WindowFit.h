#pragma once

namespace engine {

// Where a portrait game's window goes on the display it opens on. A display taller than wide
// is a phone's or a turned monitor's: the game takes all of it, as it would on a phone. On a
// landscape desktop the window keeps the asked-for size where it fits, and shrinks, keeping its
// shape, to fit a short screen (a 960-high window on a 768-high laptop would lose its bottom,
// where the finger steers).
class WindowFit {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Placement {
        Size size;
        bool fullscreen = false;
    };

    // Share of the usable height a shrunk window takes, leaving the desktop's edges in view.
    static constexpr float kShrunkShare = 0.9f;

    // `display` is the whole display, `usable` what the desktop leaves to windows (both in the
    // window system's units); a display that could not be asked is given as zero by zero.
    static Placement Fit(Size asked, Size display, Size usable);
};

}  // namespace engine
