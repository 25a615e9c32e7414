/*
 * Finds an entry's index by comparing names in table order; each pointer on the way is tested
 * before it is followed, and among duplicate names the lowest index is returned.
 */
#include "libsrc2/ravav/file/GcResource.h"

#include <cstring>

int32_t GcResource::FindIndexByName(const GcResource* resource, const char* name)
{
    if (name == nullptr || resource == nullptr || resource->state != kLoaded || resource->table == nullptr)
        return -1;
    const GcResourceEntryTable& table = *resource->table;
    if (table.entries == nullptr)
        return -1;
    for (uint32_t i = 0; i < table.count; ++i) {
        const GcResourceEntry* entry = table.entries[i];
        if (entry != nullptr && entry->name != nullptr && strcmp(entry->name, name) == 0)
            return int32_t(i);
    }
    return -1;
}
