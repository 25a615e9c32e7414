#pragma once
// Screen transitions: a covering phase and a revealing phase, each started once and then polled by its
// busy test until it has finished; the caller changes what the game shows only while the screen is
// covered. The kind (0 to 14) picks the means: the black plane, one of the two loading screens, the stage's
// load menu, the disc-access icon alone, or nothing. Kind -1 in any operation means the remembered kind.
// The state lives in the MAIN task; only one phase runs at a time, and a start in another phase reports
// success without effect. Main thread only.
#include <cstdint>

struct ScreenFadeOutArgs {
    int32_t kind = -1;
    bool remember = false;
    uint8_t callerFlag = 0;
    int32_t overrideKind = -1;
    int32_t duration = 1000; // game-time units; 0 or less covers at once
    int32_t loadingArgA = 0;
    float loadingArgB = 0;
    int32_t loadingTime = 0;
    int32_t loadingArgC = 0;
    int32_t planeValue = 255;
};

// The loading mark shown when a fade ends, and its complement.
struct LoadingMarkFlags {
    uint8_t shown = 0;
    uint8_t complement = 1;
};
LoadingMarkFlags& TransitionLoadingMark();
// While set, the map-icon flashes that scripts start last until they are stopped.
uint8_t& TransitionEndlessIconFlash();

// Starts covering; false without a MAIN task, or when a loading screen or the second loading screen
// cannot be made (the phase then ends at the next busy test).
bool StartScreenFadeOut(const ScreenFadeOutArgs& args);
// True while the covering runs.
bool IsScreenFadeOutBusy(int32_t kind);
// True from a covering's start until a busy test has seen it end; unlike the busy test it changes nothing,
// so code that only watches the screen may ask it without taking the end from the one who waits for it.
bool IsScreenCoveringPhase();
// Starts revealing; false (nothing changed) while the detail areas around the player are not loaded,
// unless the stage is 90. stageMusic -1 starts no music.
bool StartScreenFadeIn(int32_t kind, int32_t stageMusic);
// True while the revealing runs; the strict test waits for the loading screens' endings.
bool IsScreenFadeInBusy(int32_t kind, bool strict);
