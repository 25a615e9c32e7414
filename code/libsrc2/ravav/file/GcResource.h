#pragma once
// Lookup by name in a loaded resource's entry table (message items, script resources).
#include <cstdint>

struct GcResourceEntry {
    const char* name; // zero-terminated, or null for an entry without a name
};

struct GcResourceEntryTable {
    uint16_t count;
    GcResourceEntry** entries;
};

struct GcResource {
    static constexpr uint32_t kLoaded = 1;

    uint32_t state;
    GcResourceEntryTable* table;

    // Index of the first entry named exactly name (byte by byte, case-sensitive; unnamed and null
    // entries skipped); -1 when the name is null, the resource is not loaded, it has no table, or no
    // entry has that name.
    static int32_t FindIndexByName(const GcResource* resource, const char* name);
};
