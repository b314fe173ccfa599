#pragma once

#include "engine/scene/Behaviour.h"

// Fits the main camera's vertical field of view to the screen's proportions, so that every phone
// sees the same width of the scene as the reference screen. A window or a page reports its real
// size only once it runs, after the scene is built, and may be resized or turned later: the fit
// is made at creation and again whenever the screen's size changes.
// The main camera has to be live before this is created (added earlier, or in the same build).
class CameraAutoFOV : public engine::Behaviour {
public:
    float referenceVerticalFOV = 60.0f;
    float referenceAspectRatio = 0.5625f;  // width / height of a 9:16 portrait screen

    // The vertical field of view (degrees) that shows, at `aspect` (width / height), the
    // horizontal field of view the reference screen shows.
    static float FittedVerticalFOV(float referenceVerticalFOV, float referenceAspectRatio,
                                   float aspect);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void FitToScreen();

    int _fittedWidth = 0;
    int _fittedHeight = 0;
};
