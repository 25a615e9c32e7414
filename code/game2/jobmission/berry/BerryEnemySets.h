#pragma once
// The shooting mini-game's spawn schedule: the "ENEMYSETS" text of its resource list, parsed into records
// that the play stage spawns in order.
//
// The text is ASCII, one record per line of five comma-separated decimal fields: wait (in units of two
// frames, counted from the previous spawn), kind, x, z and a parameter. "," or CR ends a field (after the
// fifth field the next one is the first again, so a line with too few or too many fields shifts the fields
// of the lines after it); LF ends the record. A field reads leading blanks, an optional sign and digits;
// anything else ends the number, and an empty field or one of letters reads 0.
//
// Hostile text is safe: a record is one LF-ended line, so a bare LF makes a record of its own instead of
// running past the records counted from the CR LF pairs; a field keeps its first 31 characters and drops
// the rest; text after the last LF is no record; numbers beyond the 32-bit range saturate, and the wait
// and kind keep the low 16 bits of the value as the stored 16-bit fields always did.
#include <cstdint>
#include <vector>

struct BerryEnemySet {
    int16_t wait = 0; // units of 2 frames
    int16_t kind = 0;
    float x = 0.0f;
    float z = 0.0f;
    int32_t parameter = 0;
};
static_assert(sizeof(BerryEnemySet) == 16);

// Kinds beside the enemies and bosses (0 to 11).
constexpr int32_t kBerryKindBossMarker = 98;
constexpr int32_t kBerryKindClear = 99;
constexpr uint32_t kBerryFieldChars = 31;

// The records of size bytes of schedule text; null text or size 0 gives none.
std::vector<BerryEnemySet> ParseBerryEnemySets(const char* text, uint32_t size);
// One field's characters as the schedule reads them.
int32_t ParseBerryField(const char* chars, uint32_t count);
