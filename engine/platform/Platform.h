#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Input;

// The screen the game draws on and the fingers that reach it: a desktop window, or a page's
// canvas in the browser. Each build compiles exactly one back end, and Make gives it; game code
// sees only this interface. Keep it alive longer than anything that draws.
class Platform {
public:
    struct Options {
        int width = 540;  // portrait, 9:16
        int height = 960;
        std::string title = "Gambit Run";
        bool resizable = true;
        bool vsync = true;
        // The share of each side the world is drawn at; 0 lets the frame times choose it.
        float fixedSceneScale = 0.0f;
    };
    // Called once a displayed frame with the real seconds since the previous one, after this
    // frame's touches and screen size reached the input; returning false ends the loop.
    using FrameCall = std::function<bool(float realSeconds)>;
    // Told when nobody can see the game any more (a hidden tab, a minimised window, a page
    // being closed) and when it is seen again.
    using HiddenCall = std::function<void(bool hidden)>;
    using LineCall = std::function<void(const std::string& line)>;
    using FileCall = std::function<void(const std::string& path)>;

    static std::unique_ptr<Platform> Make();

    virtual ~Platform() = default;

    // Opens the window (or takes the page's canvas) and makes its GL context current.
    virtual bool Create(const Options& options, std::string& error) = 0;
    // Runs frames until `frame` returns false or the user closes the window, then returns. The
    // browser's back end never returns: the page's frames call back into a stack that stays as
    // the caller left it, so the caller's locals live as long as the page.
    virtual void Run(Input& input, FrameCall frame) = 0;
    virtual void SetHiddenCall(HiddenCall call) = 0;
    // Makes files written so far durable where the platform keeps them elsewhere (the browser
    // copies its data folder to IndexedDB); a desktop's files are durable once written.
    virtual void PersistFiles() {}
    // Where the game's event lines go for whoever watches from outside (the page's console and
    // window.gambitEvents); empty where --events is the way.
    virtual LineCall EventLineSink() { return {}; }
    // Hands a file the game wrote at the user's word to the user, where the game's files are out
    // of their reach (the browser downloads it); a desktop's file is already where they said.
    virtual void OfferFile(const std::string& /*path*/) {}
    // Told of each file the user hands the game (the page's file picker or a drop), once it is
    // in the game's file system; a desktop user names files on the command line instead.
    virtual void SetFileOpenedCall(FileCall /*call*/) {}
    // The share of each side of the picture the world is drawn at, where the platform leaves
    // the drawing's size to the renderer (the interface keeps every pixel); 1 where it draws
    // fewer pixels itself (the browser's canvas) or keeps them all.
    virtual float sceneScale() const { return 1.0f; }
    // The frame drawn but not yet shown, as a PNG.
    virtual bool WritePng(const std::string& path, std::string& error) const = 0;
};

}  // namespace engine
