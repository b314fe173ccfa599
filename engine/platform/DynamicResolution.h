#pragma once

namespace engine {

// Chooses the share of the screen's pixels the game draws, so that a slow device keeps its
// frame rate with a softer picture instead of stuttering at full sharpness. It watches the time
// between frames, half a second at a time: while frames come late it draws fewer pixels, while
// they come with time to spare it draws more. Where the display's refresh caps the rate, spare
// time never shows, so now and then it tries a step up, and waits longer after each try that
// came late. Where even the fewest pixels leave the frames as late as before, drawing is not
// what holds them up, and it goes back to the sharper picture.
class DynamicResolution {
public:
    struct Settings {
        float budgetSeconds = 1.0f / 60.0f;
        float minimumScale = 0.5f;  // of each side, from a tenth; every pixel is always allowed
        float windowSeconds = 0.5f;
        float retrySeconds = 5.0f;
        float longestRetrySeconds = 80.0f;
        // A share of each side fixed from outside (a page's query, a command line), above 0
        // and up to 1; 0 lets the frame times choose.
        float fixedScale = 0.0f;
    };

    explicit DynamicResolution(Settings settings);

    // The real seconds since the previous frame; true when the scale changed with it (never
    // while the scale is fixed).
    bool AddFrame(float seconds);
    // Drops the frames of the window under way, e.g. when the page was hidden meanwhile.
    void ForgetFrames();
    float scale() const;

private:
    enum class Verdict { FarLate, Late, InBudget, Spare };

    Verdict Judge(float mean) const;
    bool Decide(Verdict verdict, float mean);
    bool CameLate(Verdict verdict, float mean, bool tried);
    bool StepBy(int steps);

    Settings _settings;
    int _step = 0;  // 0 is every pixel; each step takes a tenth off each side
    int _lowestStep = 0;
    float _windowSeconds = 0.0f;
    float _slowestFrame = 0.0f;
    int _windowFrames = 0;
    int _longInARow = 0;
    float _sinceChange = 0.0f;
    float _retryWait = 0.0f;
    bool _trying = false;
    // The mean of the first late window of a run of them, and the step it came at.
    float _descentMean = 0.0f;
    int _descentStep = 0;
    bool _holdingDrops = false;
};

}  // namespace engine
