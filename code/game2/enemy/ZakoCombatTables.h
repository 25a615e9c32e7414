#pragma once
// The grunt's fighting tables by weapon kind: the ranges its reaction and guard counters are drawn from,
// its patience base, its voices and its strength in a blade lock. A range "a-b" is drawn as
// a + rand() % (b - a + 1) with the C runtime's generator; the counters marked doubled double the draw.
#include <cstdint>

struct ZakoRange {
    int8_t low, high;
};

struct ZakoReactionRow {
    ZakoRange react, reactCycle; // both doubled
    ZakoRange answer;            // doubled
    ZakoRange durability;        // x 30
    ZakoRange heavyResist;       // doubled
    int32_t patienceBase;
};

// Block count, guard cycle and guard hold, all doubled; -1 to -1 for the kinds that never guard.
struct ZakoGuardRow {
    ZakoRange block, cycle, hold;
};

// Null outside kinds 0 to 12.
const ZakoReactionRow* ZakoReactionRowOf(int32_t weaponKind);
// The row of a kind and rank (rank clamped to 0 to 4); null outside kinds 0 to 12.
const ZakoGuardRow* ZakoGuardRowOf(int32_t weaponKind, int32_t rank);
// A draw from the range; a range of -1 to -1 gives -2 (and draws nothing), so a never-guarding grunt's
// counters stay negative.
int32_t ZakoDraw(ZakoRange range);
// The voice of a voice kind (0 the death cry, 3 the reply to a taunt) for the voice set (0 for playable
// characters 0 and 2, 1 for character 1) and motion group; -1 for none, also outside the table.
int32_t ZakoVoiceId(int32_t voiceKind, int32_t set, int32_t motionGroup);
// The attack cry of a weapon kind for the variant; -1 for none.
int32_t ZakoAttackVoiceId(int32_t weaponKind, int32_t variant);
// The cry of a guarded hit by weapon kind; 0 above kind 12, -1 for a kind without one.
int32_t ZakoGuardVoiceId(int32_t weaponKind);
// How hard a grunt of the kind pushes in a blade lock.
int32_t ZakoBladeLockStrength(int32_t weaponKind);
// The share of the player's gauge a blade lock with the kind lasts.
float ZakoBladeLockLengthFactor(int32_t weaponKind);
