#pragma once
// A sine table of a whole turn and a quarter: entry i is sin(2 pi i / 4096), so the cosine of step i is
// entry i + 1024 without wrapping. Angles in radians become steps of 4096 per turn, truncated toward zero
// and taken modulo a turn, so negative angles read the table from the end.
#include <cstdint>

class SineTable {
public:
    static constexpr int32_t kEntries = 5120;

    // Fills every entry; true.
    bool Init();
    // trunc(angle x 4096 / 2pi) AND 4095; beyond the 32-bit step range (and for NaN) step 0.
    static int32_t Step(float angle);
    float Sin(float angle) const { return entries[Step(angle)]; }
    float Cos(float angle) const { return entries[Step(angle) + 1024]; }

    float entries[kEntries];
};

// The table the geometry routines read, filled on first use.
const SineTable& GeometrySineTable();
