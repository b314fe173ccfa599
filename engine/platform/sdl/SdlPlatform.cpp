/*
 * Opens the window and its GLES context, then runs the frame loop: read events, time the frame,
 * call the game, swap, sleep. Polled events go through two handlers, one feeding left-button and
 * finger contacts to the touch tracker, the other filling the desk state with pointer, right drag,
 * wheel and keys; PumpEvents then hands both results to Input. Positions are converted to drawable
 * pixels with the origin at the bottom left, so the stored drawable size must be up to date before
 * an event is handled. Create must succeed before Run, which uses the window and the fence
 * unchecked.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowFit.h"
#include "engine/platform/sdl/GlesScreenshot.h"
#include "engine/platform/sdl/RasteriserThreads.h"

namespace engine {

namespace {
// The mouse is one more finger; this key cannot clash with SDL's finger ids in practice.
constexpr std::int64_t kMouseFinger = -2;

// SDL falls back on these when it finds no display; a window nobody sees is then played (and its
// frames queued) for nothing, so they are used only when named in SDL_VIDEODRIVER.
bool IsUnseenDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverAskedFor(const char* driver) {
    // The hint also picks up the environment variable. It may list several drivers, as in
    // "x11,dummy", so a substring match is used rather than equality.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && std::strstr(asked, driver) != nullptr;
}

int DisplayHz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    // An unknown rate comes out as 0, both when the query fails and when SDL itself reports none,
    // so the pacer has to accept 0.
    if (SDL_GetWindowDisplayMode(window, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

// The window opens on the first display, as SDL centres it there.
WindowFit::Placement PlaceOnDisplay(const Platform::Options& options) {
    SDL_Rect whole{}, usable{};
    // A failed query passes an empty 0 x 0 area on to Fit instead of stopping the window from
    // opening.
    if (SDL_GetDisplayBounds(0, &whole) != 0) {
        whole = SDL_Rect{};
    }
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = SDL_Rect{};
    }
    return WindowFit::Fit({options.width, options.height}, {whole.w, whole.h},
                          {usable.w, usable.h});
}
}  // namespace

std::unique_ptr<Platform> Platform::Make() {
    return std::make_unique<SdlPlatform>();
}

SdlPlatform::~SdlPlatform() {
    // Its fence belongs to the context.
    _fence.reset();
    if (_context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    // A stored window means the video subsystem is still held; failures in Create before that
    // point quit it themselves.
    if (_window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlPlatform::Create(const Options& options, std::string& error) {
    if (_window) {
        error = "the window is already open";
        return false;
    }
    // SDL may load the GL driver as it sets up video, before any context is asked for.
    RasteriserThreads::Choose();
    // Fingers are read as fingers; SDL's copies of them as mouse events would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video init failed: ") + SDL_GetError() + " (" + kNoDisplay + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsUnseenDriver(driver) && !DriverAskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return false;
    }
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before either call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const WindowFit::Placement placed = PlaceOnDisplay(options);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // Fullscreen wins over the resizable option when the placement asks for it.
    if (placed.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         placed.size.width, placed.size.height, flags);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Stored before the context is made, so that the destructor closes the window and quits video
    // if the next step fails.
    _window = window;
    _resolution = DynamicResolution({.fixedScale = options.fixedSceneScale});
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    _context = context;
    // The swap interval applies to the current context and the fence belongs to it, so both steps
    // come after this one.
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    _fence.emplace();
    RefreshDrawableSize();
    // If this stayed at 0, the first pump would count all the time since SDL started as one frame.
    _lastPumpTicks = SDL_GetTicks64();
    return true;
}

void SdlPlatform::Run(Input& input, FrameCall frame) {
    using Clock = FramePacer::Clock;
    FramePacer pacer(DisplayHz(static_cast<SDL_Window*>(_window)));
    auto last = Clock::now();
    while (PumpEvents(input)) {
        const auto now = Clock::now();
        // Measured from the end of one pump to the end of the next, so it takes in the game's
        // work, the swap and the sleep. On the first pass it covers only the first pump.
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        _resolution.AddFrame(seconds);
        // When the game returns false the loop ends at once, and the frame it may have drawn is
        // not swapped.
        if (!frame(seconds)) {
            break;
        }
        const auto swapStarted = Clock::now();
        SwapBuffers();
        const auto shown = Clock::now();
        // The pacer gets both the moment the swap returned and how long it took, so it can wait
        // only where the swap itself did not.
        std::this_thread::sleep_for(pacer.WaitAfterSwap(shown, shown - swapStarted));
    }
}

bool SdlPlatform::PumpEvents(Input& input) {
    SDL_Event event;
    // Runs before any event is read, because the handlers add wheel steps, drag and keys on top of
    // the state it leaves.
    _desk.NextFrame();
    while (SDL_PollEvent(&event)) {
        HandleEvent(&event);
        HandleDeskEvent(&event);
    }
    // Touch time has its own millisecond clock, separate from the one in Run: ticks of 1000 and
    // then 1016 give 0.016 s, and two pumps within the same millisecond give 0.
    std::uint64_t now = SDL_GetTicks64();
    float seconds = static_cast<float>(now - _lastPumpTicks) / 1000.0f;
    _lastPumpTicks = now;
    _tracker.BuildFrame(seconds, _touches);
    input.SetTouches(_touches);
    input.SetScreenSize(_drawableWidth, _drawableHeight);
    input.SetDesk(_desk);
    // A quit request does not cut the pump short: this frame's touches and desk state have already
    // reached the input.
    return !_quit;
}

void SdlPlatform::HandleDeskEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // Uses the previous pointer, so it must come before the pointer is overwritten below.
            // Moves within a frame add up: x going from 100 to 104 to 110 gives a drag of 4 + 6 =
            // 10.
            if (_desk.rightHeld) {
                const Vec2 to = FromWindowPoint(e.motion.x, e.motion.y);
                _desk.rightDrag = _desk.rightDrag + (to - _desk.pointer);
            }
            _desk.pointer = FromWindowPoint(e.motion.x, e.motion.y);
            _desk.pointerSeen = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                _desk.pointer = FromWindowPoint(e.button.x, e.button.y);
                _desk.pointerSeen = true;
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    _desk.rightHeld = e.type == SDL_MOUSEBUTTONDOWN;
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            _desk.wheel += e.wheel.preciseY;
            break;
        case SDL_KEYDOWN:
            // Keycodes below 128 are ASCII; keys without a character, such as arrows and function
            // keys, have a high bit set and are dropped. Repeats from a held key are pushed too.
            if (e.key.keysym.sym >= 0 && e.key.keysym.sym < 128) {
                _desk.keys.push_back({e.key.keysym.sym, (e.key.keysym.mod & KMOD_CTRL) != 0,
                                      (e.key.keysym.mod & KMOD_SHIFT) != 0});
            }
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshDrawableSize();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may go to another window once focus is gone, so open touches are
                // cancelled and their ids freed here; otherwise a finger could stay down for good.
                _tracker.CancelAll();
                _pointerIds.ReleaseAll();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // No hidden state is remembered, so the listener can receive the same value twice
                // in a row, for instance when a restored event and a shown event both arrive.
                SetHidden(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                SetHidden(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                _tracker.PointerDown(_pointerIds.Id(kMouseFinger, true),
                                     FromWindowPoint(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion events carry the mask of held buttons, which keeps plain hovering away from
            // the tracker.
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID) {
                _tracker.PointerMoved(_pointerIds.Id(kMouseFinger, false),
                                      FromWindowPoint(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                _tracker.PointerUp(_pointerIds.Id(kMouseFinger, false),
                                   FromWindowPoint(e.button.x, e.button.y));
                // The id is given back only after PointerUp has used it to end the touch; the
                // finger branch keeps the same order.
                _pointerIds.Release(kMouseFinger);
            }
            break;
        // The y axis is turned round to start at the bottom: on an 800 x 600 drawable, a finger at
        // (0.25, 0.25) lands at (200, 450).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised from the top-left corner.
            Vec2 p(e.tfinger.x * static_cast<float>(_drawableWidth),
                   (1.0f - e.tfinger.y) * static_cast<float>(_drawableHeight));
            const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            const int id = _pointerIds.Id(finger, e.type == SDL_FINGERDOWN);
            if (e.type == SDL_FINGERDOWN) {
                _tracker.PointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                _tracker.PointerMoved(id, p);
            } else {
                _tracker.PointerUp(id, p);
                _pointerIds.Release(finger);
            }
            break;
        }
        default:
            break;
    }
}

// Frames around an unseen stretch say nothing of what drawing costs.
void SdlPlatform::SetHidden(bool hidden) {
    _resolution.ForgetFrames();
    if (_hiddenCall) {
        _hiddenCall(hidden);
    }
}

// Mouse positions come in window units from the top left, which can be coarser than pixels. With
// an 800 x 600 window and a 1600 x 1200 drawable, (100, 50) scales to (200, 100) and flips to
// (200, 1100).
Vec2 SdlPlatform::FromWindowPoint(int x, int y) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &windowWidth, &windowHeight);
    // The lower bound of 1 keeps a window reported with zero size from causing a division by zero.
    float sx = static_cast<float>(_drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(_drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    return {static_cast<float>(x) * sx,
            static_cast<float>(_drawableHeight) - static_cast<float>(y) * sy};
}

void SdlPlatform::RefreshDrawableSize() {
    // Called at creation and on each size change, so events later in the same pump already convert
    // with the new size.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_drawableWidth, &_drawableHeight);
}

void SdlPlatform::SwapBuffers() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
    // The fence is filled in by Create and used here without a check, so a swap needs a successful
    // Create first.
    _fence->AfterSwap();
}

bool SdlPlatform::WritePng(const std::string& path, std::string& error) const {
    if (!_window) {
        error = "no window to take a picture of";
        return false;
    }
    // After a swap the back buffer's contents are undefined, so this belongs between drawing and
    // SwapBuffers.
    return GlesScreenshot::WritePng(path, _drawableWidth, _drawableHeight, error);
}

}  // namespace engine
