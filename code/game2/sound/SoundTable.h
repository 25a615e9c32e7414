#pragma once
// The layout the stage sound ("STSD") and sound-effect timing ("STMD") tables share: eight 32-bit header
// words (magic, a word not read, group count, groups offset, group size, items offset, item size,
// string-area offset), groups of {name offset, 16-bit item count, 16-bit first item} over one array of
// items, and zero-terminated strings. Stored big-endian; taken once, after every group and its items have
// been checked against the table's size, and converted in place (each item once, however many groups
// share it). Main thread only.
#include <cstdint>

class SoundTable {
public:
    // Byte-swaps one item's fields in place; itemSize says which fields the table's items have.
    using ItemSwap = void (*)(uint8_t* item, uint32_t itemSize);

    // Takes a table that begins with the stored magic (converting it) or the converted one. False, with
    // nothing changed and nothing taken, when the header, a group or its items lie outside size, items
    // are smaller than minItemBytes, or a group has more than maxItems items.
    bool Take(void* table, uint32_t size, const char* storedMagic, const char* convertedMagic,
              uint32_t minItemBytes, uint32_t maxItems, ItemSwap swapItem);

    bool Taken() const { return bytes != nullptr; }
    uint32_t GroupCount() const;
    // The group's name, or null when its offset or terminator lies outside the table.
    const char* GroupName(uint32_t group) const;
    uint32_t ItemCount(uint32_t group) const;
    uint32_t ItemSize() const;
    const uint8_t* Item(uint32_t group, uint32_t index) const;
    // A string of the string area, or null when its offset or terminator lies outside the table.
    const char* String(uint32_t offset) const;

    uint8_t* bytes = nullptr;
    uint32_t size = 0;

private:
    const uint8_t* Group(uint32_t group) const;
};

// Host-order fields of a taken table's items.
uint32_t SoundTableRead32(const uint8_t* p);
uint16_t SoundTableRead16(const uint8_t* p);
