#pragma once
// The film filter's state: a whole-screen post effect that scenes switch on through the "#FILTER" block of
// their parameter texts. It keeps a copy of the screen, a second copy, three noise images, seven
// parameters, a line-jitter state and a pulse state; the game step sets it up once, steps it every tick and
// refreshes the screen copy from its draw callback, which also draws the filter from this state. The
// parameters and the enable flag live in the film-noise settings (FilmNoiseParams), which the scripts set
// too. Not a task. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/render/GcTexture.h"

struct FilmFilterState {
    static constexpr int32_t kRows = 480;
    static constexpr int32_t kNoiseImages = 3;
    static constexpr float kMostIntensity = 400.0f;

    uint8_t loaded = 0;
    GcTexture screenCopy;
    GcTexture secondCopy;
    GcTexture noise[kNoiseImages];
    int32_t frameCount = 0;
    // 1: only the line jitter is drawn.
    uint8_t off = 1;
    int32_t jitterRows = 0;
    int32_t jitterPeriod = 0;
    int32_t jitterCounter = 0;
    float jitterIntensity = 0.0f; // the largest row shift, -400 to 400
    float jitterDecay = 0.0f;     // taken off the intensity each tick
    float rowShifts[kRows] = {};
    int32_t copyRequests = 0;
    float pulseScale = 0.0f;
    float pulseDuration = 0.0f; // seconds
    float pulseTimer = 0.0f;    // seconds left
    int32_t pulsedA = 50;       // parameter 0 as the pulse moves it
    int32_t pulsedB = 30;       // parameter 1 as the pulse moves it
};

class FilmFilter {
public:
    static constexpr int32_t kCopyWidth = 640;
    static constexpr int32_t kCopyHeight = 480;

    static FilmFilterState& State();
    // Defaults, the two blank copies and the noise images from the global archive; loaded.
    static void Setup();
    // Frame count, line jitter and pulse of one tick; nothing until set up.
    static void Tick();
    // The current frame into the screen copy; false before set-up.
    static bool Capture();
    // Both copies' images.
    static void Release();
    // The filter over the screen (FilmFilterDraw.cpp): nothing unless loaded and enabled. During a jitter
    // burst the copy goes down as 480 one-row strips, each moved by its row shift, else (while on) as one
    // quad; while on, the copy carries the tint colour at the tint alpha, and the noise image of this tick
    // (frame count / ticks per image, modulo 3) follows at the noise alpha, repeated at the image scale (in
    // percent of the screen). The pulse's values stand in for the tint alpha and the image scale.
    static void Draw();
    static void RequestCopy() { ++State().copyRequests; }
    // The seven parameters: image scale and tint alpha in percent, noise alpha in percent, ticks per noise
    // image, tint red, green and blue.
    static int32_t* GetParams();
    static bool Enabled();
    static void SetEnabled(bool on);
    // Rows moved per burst, ticks between bursts, the largest shift (kept within -400..400) and its decay.
    static void StartJitter(int32_t rows, int32_t period, float intensity, float decay);
    // Pulls parameters 0 and 1 toward 11 and 80 by scale, easing back over seconds (cubic in the time left).
    static void StartPulse(float scale, float seconds);
    static void SetOn() { State().off = 0; }
    static void SetOff() { State().off = 1; }
    static bool IsOff() { return State().off != 0; }
    // The screen copy refracting effects read (the frame as the last capture left it).
    static GcTexture* ScreenCopy() { return &State().screenCopy; }
};

// The "#FILTER" block of a scene's parameter text of length bytes (its "#EOF" within them): without the key
// the filter's draw is switched off and its parameters kept; with it the filter is on, and a first value of
// 1 takes up to seven new parameters (a missing one keeps its old value).
void ReadFilterParams(const char* text, int32_t length);
