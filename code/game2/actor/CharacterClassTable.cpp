/*
 * Resolves a name to a table entry by prefix; Find first makes sure the lengths are measured,
 * because its comparison runs over them.
 */
#include "game2/actor/CharacterClassTable.h"

#include <cstring>

namespace {

CharacterClassEntry g_entries[] = {{"ENA001", 0}, {nullptr, 0}};
bool g_lengthsReady = false;

} // namespace

void CharacterClassTable::PrepareLengths()
{
    if (g_lengthsReady)
        return;
    for (CharacterClassEntry* entry = g_entries; entry->name != nullptr; ++entry)
        entry->length = int32_t(strlen(entry->name));
    g_lengthsReady = true;
}

const CharacterClassEntry& CharacterClassTable::Find(const char* name)
{
    PrepareLengths();
    if (name != nullptr) {
        for (const CharacterClassEntry* entry = g_entries; entry->name != nullptr; ++entry) {
            // A length still at 0 would match any name; with 6, "ENA001_x" finds "ENA001".
            if (strncmp(name, entry->name, size_t(entry->length)) == 0)
                return *entry;
        }
    }
    return g_entries[0];
}
