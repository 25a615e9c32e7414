#pragma once
// The music fader the gym runs around a training: it fades the two volume levels of the sound layer (the
// music and the effects) out to silence, or ducks them, and back in, one step a frame. Fading out saves
// the two group volumes first; the levels are always a share of those saved volumes. Main thread only.
#include <cstdint>

#include "game2/jobmission/GymTimer.h"

class MenuSelector {
public:
    enum State : int32_t { kIdle = 0, kFadingOut = 1, kFadingIn = 2 };
    enum Mode : int32_t { kDuck = 0, kSilence = 1 };
    static constexpr float kFramesPerSecond = 60.0f;

    // Zeroed, in the silencing mode.
    void Init();
    // Only while idle: saves the two group volumes, takes the mode and starts fading out over the seconds.
    void FadeOut(float seconds, int32_t mode);
    // Unless fading in already: fades back in over the seconds.
    void FadeIn(float seconds);
    // One frame: the timer, then the mode's step. A level is written to the sound layer only when it
    // changes; at the end of a fade the final levels are set and the fader asks to go idle.
    void Step();

    // Both levels back at the saved volumes at once (each written only when it changed).
    void RestoreLevels() { SetLevels(float(saved[0]), float(saved[1])); }

    int32_t State() const { return timer.state; }
    bool Idle() const { return timer.state == kIdle; }
    int32_t SavedVolume(int32_t n) const { return saved[n & 1]; }

    GymTimer timer;
    int32_t mode = kSilence;
    int32_t saved[2] = {};
    // The levels last written (-1: none yet), so that an unchanged level is not written again.
    int32_t written[2] = {-1, -1};

private:
    void StepDuck();
    void StepSilence();
    void SetLevels(float first, float second);
};
