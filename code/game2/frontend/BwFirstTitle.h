#pragma once
// The press-a-button title that a cut-scene's event tracks put over its own picture: once its list is
// loaded it pauses the cut-scene, flashes in three logo layers, slides in "PRESS" with a pulsing button
// icon and waits. A decide press (read only while waiting) fades everything out, resumes the cut-scene and
// ends the task. Nobody pressing for 901 frames takes the time-out path as soon as the game flow is in its
// step 42: the cut-scene ends, the flow fades out and waits in step 44, and the screen then sends the flow
// back to its start-up movies (step 20). The task kills itself at either end.
//
// Results (read by nobody else): -1 after set-up, 0 loaded, 1 ended by the press, 2 by the time-out.
// Main thread only.
#include <cstdint>

#include "game2/frontend/FrontEndList.h"
#include "game2/frontend/ScreenRecords.h"

class BwFirstTitle final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 164;
    static constexpr char kListPath[] = "QeTitle/QeFst.RSL";
    static constexpr int32_t kLayers = 3;
    static constexpr int32_t kWaitFrames = 900;
    static constexpr int32_t kOpeningStep = 42;
    static constexpr int32_t kOpeningDownStep = 44;
    static constexpr int32_t kMoviesStep = 20;

    enum State : int32_t {
        kLoading = 0,
        kFlashIn = 1,
        kPressSlideIn = 2,
        kWaiting = 3,
        kSlideOut = 4,
        kFadeOut = 5,
        kEnd = 6,
        kTimedOut = 7,
        kTimeOutEnd = 8,
    };
    enum Result : int32_t { kResultNone = -1, kResultLoaded = 0, kResultPressed = 1, kResultTimedOut = 2 };

    // Made and set up.
    static BwFirstTitle* Create();
    BwFirstTitle();

    void Setup() override;
    int32_t GetResult() const override { return result; }
    void Update() override;
    void Draw() override;
    void OnKill() override;

    // PRESS's resting x for a language.
    static float PressTargetX(int32_t language);

    FrontEndList list;
    int32_t state = kLoading;
    int32_t result = kResultNone;
    ScreenSprite logo;
    ScreenLabel press;
    ScreenLabel icon;
    int32_t pressHandle = -1;
    int32_t layerAlphas[kLayers] = {};
    int32_t overlayAlpha = 0;
    float iconOffset = 15.0f;
    int32_t pulseCounter = 0;
    int32_t idleCounter = 0;

private:
    void StepLoad();
    void StepFlashIn();
    void StepPressSlideIn();
    void StepWaiting();
    void StepPulse();
    void StepSlideOut();
};

