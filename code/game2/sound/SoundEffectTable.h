#pragma once
// Effect sets of the auxiliary buses: the "SEST" table ("SOUND/SoundEffectTable.BIN") names sets of three
// effects for each of buses 0 and 1. A stage starts the set its parameter text names, or clears both
// buses when it names none.
//
// Table layout (big-endian as stored, converted in place once): magic "SEST" ("TSES" converted), a word
// not read, record count, records offset, record size (at least 184). Record: a 16-byte name (a 16-character
// name has no terminator), then two buses of three descriptors of 28 bytes: a 32-bit type and six 32-bit
// parameters. The table is checked against its size before anything is converted. Main thread only.
#include <cstdint>

class AuxEffectBuses;

constexpr uint32_t kSoundEffectRecordBytes = 184;

class SoundEffectTable {
public:
    static void SetBuses(AuxEffectBuses* buses);
    // Takes the table of size bytes, converting it when stored; true when it reads "TSES" now. A table whose
    // records lie outside size is refused unconverted.
    static bool Init(void* table, uint32_t size);
    // The set of that name replaces every effect of both buses; an unknown name changes nothing. Without a
    // name both buses are cleared.
    static void Start(const char* name);
    // Removes every effect of buses 0 and 1 and destroys the holders.
    static void Clear();
};
