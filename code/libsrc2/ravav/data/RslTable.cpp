/*
 * Opens a table inside a caller's buffer and answers lookups by name and index. Open reads the
 * byte order from the magic and leaves validation and conversion to Fixup; the lookups then rely
 * on converted fields, so they may run only on a table that Open accepted. They reach entries
 * through Entry, which picks the stride, and names through NameOf, which reads an address rather
 * than an offset. Returned pointers lie in the buffer and live no longer than it does.
 */
#include "libsrc2/ravav/data/RslTable.h"

#include <cstring>

namespace {

bool SameNameIgnoringCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        // Only A to Z are folded: 'T' is 84 and becomes 116, 't'. Bytes from 128 up must match
        // exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
        // Both bytes are equal here, so a zero ends both names together; a mere prefix has already
        // failed above.
        if (x == 0)
            return true;
    }
}

bool HasData(const RslEntry* entry)
{
    return entry->dataOffset != 0 && entry->dataSize != 0;
}

bool IsNestedTable(const RslEntry* entry)
{
    return (entry->flags & 3) == 1;
}

} // namespace

RslTable* RslTable::Open(void* buffer, uint32_t size)
{
    // The table's fields are 32-bit words read in place.
    if (buffer == nullptr || size < 4 || reinterpret_cast<uintptr_t>(buffer) % 4 != 0)
        return nullptr;
    RslTable* table = static_cast<RslTable*>(buffer);
    bool swap;
    // "RDQT" is "TQDR" with its word swapped, as conversion leaves it, so a converted buffer can
    // be opened again.
    if (memcmp(buffer, "RDQT", 4) == 0)
        swap = false;
    else if (memcmp(buffer, "TQDR", 4) == 0)
        swap = true;
    else
        return nullptr;
    return table->Fixup(swap, size) ? table : nullptr;
}

const RslEntry* RslTable::Entry(uint32_t n) const
{
    if (n >= entryCount)
        return nullptr;
    // Entry 3 starts 48 bytes into a version 0 entry table, and 96 bytes into one of another
    // version.
    const uint32_t size = version != 0 ? 32 : 16;
    return reinterpret_cast<const RslEntry*>(reinterpret_cast<const uint8_t*>(this) + entryOffset + n * size);
}

const char* RslTable::NameOf(const RslEntry* entry) const
{
    // The version is tested first: in a 16-byte entry, the name field would fall on the next
    // entry's first word.
    if (version == 0 || entry->named == 0)
        return nullptr;
    return reinterpret_cast<const char*>(uintptr_t(entry->name));
}

RslTable* RslTable::NestedTable(const RslEntry* entry)
{
    // The offset counts from this table, so the entry must be one of its own.
    return IsNestedTable(entry) ? reinterpret_cast<RslTable*>(reinterpret_cast<uint8_t*>(this) + entry->dataOffset)
                                : nullptr;
}

int32_t RslTable::IndexOfItem(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (uint32_t i = 0; i < entryCount; ++i) {
        const RslEntry* entry = Entry(i);
        const char* entryName = NameOf(entry);
        // An entry without data is passed over, so a later one of the same name can still match.
        if (HasData(entry) && entryName != nullptr && SameNameIgnoringCase(entryName, name))
            return int32_t(i);
    }
    return -1;
}

void* RslTable::FindItem(const char* name)
{
    const int32_t index = IndexOfItem(name);
    return index >= 0 ? GetItemData(index) : nullptr;
}

int32_t RslTable::FindEntryIndex(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (uint32_t i = 0; i < entryCount; ++i) {
        const char* entryName = NameOf(Entry(i));
        if (entryName != nullptr && SameNameIgnoringCase(entryName, name))
            return int32_t(i);
    }
    return -1;
}

RslTable* RslTable::FindTable(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < entryCount; ++i) {
        const RslEntry* entry = Entry(i);
        const char* entryName = NameOf(entry);
        if (IsNestedTable(entry) && entryName != nullptr && strcmp(entryName, name) == 0)
            return NestedTable(entry);
    }
    return nullptr;
}

RslTable* RslTable::FindTableDeep(const char* name)
{
    // A match at this level wins over deeper ones. The recursion ends because validation refuses
    // cycles and limits the depth.
    if (RslTable* found = FindTable(name))
        return found;
    if (name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < entryCount; ++i) {
        RslTable* nested = NestedTable(Entry(i));
        if (nested != nullptr) {
            if (RslTable* found = nested->FindTableDeep(name))
                return found;
        }
    }
    return nullptr;
}

void* RslTable::GetItemData(int32_t n)
{
    if (n < 0)
        return nullptr;
    const RslEntry* entry = Entry(uint32_t(n));
    return entry != nullptr && HasData(entry) ? reinterpret_cast<uint8_t*>(this) + entry->dataOffset : nullptr;
}

const char* RslTable::GetItemName(int32_t n) const
{
    return n >= 0 && uint32_t(n) < entryCount ? NameOf(Entry(uint32_t(n))) : nullptr;
}

uint32_t RslTable::GetItemSize(int32_t n) const
{
    // This is the stored size, which can be non-zero where GetItemData gives null for a zero
    // offset.
    return n >= 0 && uint32_t(n) < entryCount ? Entry(uint32_t(n))->dataSize : 0;
}

RslTable* RslTable::GetTable(int32_t n)
{
    return n >= 0 && uint32_t(n) < entryCount ? NestedTable(Entry(uint32_t(n))) : nullptr;
}

RslEntry* RslTable::GetEntry(uint32_t n)
{
    return Entry(n);
}
