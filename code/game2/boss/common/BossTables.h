#pragma once
// Small lookup tables the bosses answer the enemy base from: the sound of each voice event, and the
// flinch window most bosses arm by their state and the current motion's attack phase. Game thread only.
#include <cstdint>
#include <span>

struct VoiceEntry {
    int32_t kind;
    int32_t sound;
};

// The sound of voice kind, -1 when the table has none.
int32_t VoiceFor(std::span<const VoiceEntry> table, int32_t kind);

// Flinch windows (1/6000 s) chosen by the machine's state and the attack phase (frame-information channel
// 0, -1 without the track): the idle and guard states have their own windows; any other state uses the
// late window once the phase has reached lateFrom, else the early one (0: the hit does not interrupt).
struct PhaseFlinch {
    int32_t idleState;
    int32_t idle;
    int32_t guardState;
    int32_t guard;
    int32_t lateFrom;
    int32_t late;
    int32_t early;

    int32_t Window(int32_t state, int32_t phase) const;
};
