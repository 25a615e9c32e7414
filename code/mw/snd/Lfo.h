#pragma once
// A channel's low-frequency oscillator: a table sine of pitch, volume or pan, stepped once per 5 ms sound
// frame after an optional delay.
#include <cstdint>

namespace mw::snd {

// The modulation record tracks and wave sounds hand to channels.
struct LfoParam {
    float depth = 0.0f;
    float speed = 6.25f; // cycles per second
    uint32_t delay = 0;  // milliseconds before the modulation starts
    uint8_t range = 1;   // multiplier of the output

    void Init() { *this = LfoParam{}; }
};

class Lfo {
public:
    void Reset();
    // One 5 ms frame: the delay runs first, and only the part of the frame past it moves the phase.
    void Update(int32_t milliseconds = 5);
    // 0 without depth or while the delay runs; else sine(phase) x depth x range.
    float GetValue() const;
    // The table sine of index 0..127 (a full turn), in -127..127.
    static int8_t GetSinIdx(int32_t index);

    LfoParam& GetParam() { return param; }
    void SetParam(const LfoParam& value) { param = value; }
    float GetPhase() const { return counter; }

private:
    LfoParam param;
    uint32_t delayCounter = 0;
    float counter = 0.0f; // 0 <= counter < 1
};

} // namespace mw::snd
