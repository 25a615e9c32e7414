#pragma once
// A channel's volume envelope: attack, hold, decay, sustain and release in tenths of a decibel, stepped
// once per 5 ms sound frame. Parameters come on the 0..127 scale of instruments and sequence commands and
// are turned into rates through fixed tables; out-of-range ones are reported and clamped.
#include <cstdint>

namespace mw::snd {

class EnvGenerator {
public:
    enum Status : int32_t { kAttack, kHold, kDecay, kSustain, kRelease };

    // At -90.4 dB, attack status, every rate at its initial value.
    EnvGenerator();
    // Attack status at the level, attack factor 0, hold 0, decay and release 65535, sustain 127.
    void Init(float initialDecibels = -90.4f);
    // Attack status at the level; the rates are kept.
    void Reset(float initialDecibels = -90.4f);

    void SetAttack(int32_t attack);
    // (h + 1)^2 / 4 milliseconds: 0 gives 0, 127 gives 4096.
    void SetHold(int32_t hold);
    void SetDecay(int32_t decay);
    void SetSustain(int32_t sustain);
    void SetRelease(int32_t release);
    void SetStatus(Status value) { status = value; }
    Status GetStatus() const { return status; }

    // Decibels; 0 while attacking with a factor of 0 (an instant attack). Release can take the level below
    // -90.4 dB: users clamp it.
    float GetValue() const;
    // One 5 ms frame.
    void Update(int32_t milliseconds = 5);

    // Tenths of a decibel per millisecond for a release or decay of 0..127: 127 gives 65535 (instant).
    static float CalcRelease(int32_t release);
    // The sustain level of a scale 0..127 in tenths of a decibel: 400 log10(scale / 127), -723 at 0.
    static int16_t CalcDecibelSquare(int32_t scale);

private:
    Status status;
    float value;   // tenths of a decibel
    float decay;   // tenths of a decibel per millisecond
    float release;
    float attack;  // factor applied to the value each millisecond
    uint8_t sustain;
    uint16_t hold; // milliseconds
    uint16_t holdCounter;
};

} // namespace mw::snd
