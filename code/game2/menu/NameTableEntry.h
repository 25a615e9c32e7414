#pragma once
// A 48-byte entry of a named table: a pointer, a name of up to 11 characters and its terminator, and a value
// block; a new entry is all zero. The signal-light heads are built from it.
#include <cstdint>

struct NameTableEntry {
    void* pointer = nullptr;
    char name[12] = {};
    uint32_t values[8] = {};
};
static_assert(sizeof(void*) != 4 || sizeof(NameTableEntry) == 48, "the table keeps 48-byte entries");
