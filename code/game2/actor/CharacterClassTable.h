#pragma once
// The character class names, looked up by prefix. Entry lengths are measured on the first lookup and kept.
// Main thread only.
#include <cstdint>

struct CharacterClassEntry {
    const char* name; // null ends the table
    int32_t length;
};

namespace CharacterClassTable {

// The first entry whose name begins the given name (compared over the entry's length); the first entry for
// a null name or when none matches.
const CharacterClassEntry& Find(const char* name);
// Measures every entry's length once.
void PrepareLengths();

} // namespace CharacterClassTable
