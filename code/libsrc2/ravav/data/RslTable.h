#pragma once
// A named-resource table ("TQDR"): a header, an entry table, an optional string table of names and the
// entries' data, all in one buffer that its user loaded. RslTable::Open converts the buffer in place once
// (from the console's big-endian form, or from host order) and returns it as the table; every lookup then
// reads the converted bytes and hands out addresses inside the same buffer. An entry's data is a block of
// bytes or a nested table of the same format, converted together with its parent.
//
// After conversion the header's string-table field, the string table's array field, the array's elements
// and every named entry's name field hold addresses; data offsets stay offsets from the table. Flag words
// read flag n as bit n. The buffer stays its loader's; nothing here frees it.
//
// A buffer is accepted only when every structure lies inside it: the entry table, the string table and
// its strings inside the table that holds them, each entry's data inside its table, a nested table inside
// the data of the entry that first reaches it, no structure overlapping another, no table nested in
// itself, and nesting at most kRslMaxDepth deep. Several entries may reach one nested table (by its first
// byte): it is converted once. Anything else is refused before a byte is written.
#include <cstdint>

static_assert(sizeof(void*) == 4, "converted tables keep addresses in their 32-bit fields");

constexpr uint32_t kRslMaxDepth = 32; // tables nested below the one opened

struct RslStringTable {
    uint32_t count;
    uint32_t array; // address of count string addresses, after conversion
    uint32_t flags; // bit 0: the strings are scrambled
};

// 32 bytes; a table of version 0 has entries of only the first 16 bytes, and no names.
struct RslEntry {
    uint32_t dataOffset; // from the table; 0 = no data
    uint32_t dataSize;   // 0 = no data
    uint32_t flags;      // bit 0: nested table; bit 1: not a table even with bit 0 set
    uint32_t named;      // non-zero: the entry has a name
    uint32_t name;       // address of the name after conversion; 0 = none usable
    uint32_t reserved[3];
};

class RslTable {
public:
    // Header, 24 bytes at the table's first byte.
    uint32_t magic;        // "RDQT" once in host order
    uint32_t entryCount;
    uint32_t entryOffset;  // from the table
    uint32_t version;      // 0: 16-byte entries without names
    uint32_t stringTable;  // address of the table's own RslStringTable after conversion; 0 = none
    uint32_t flags;        // bit 0: converted

    // The buffer as a converted table, or null: for a null or misaligned buffer, a magic other than "TQDR"
    // (big-endian) or "RDQT" (host order), or a table that does not fit its size bytes. A table that is
    // already converted is checked and returned unchanged. Null leaves every byte as it was.
    static RslTable* Open(void* buffer, uint32_t size);
    // Converts this table (the first size bytes of its buffer, at a 4-byte boundary) and its nested tables
    // in place, swapping byte orders when swap is set; callers test the magic first. True when the table is
    // converted now or already was; false, with nothing written, when it does not fit.
    bool Fixup(bool swap, uint32_t size);

    // Lookups by name scan the entries in order and take the first match; only FindTableDeep descends.
    // Names of FindItem, IndexOfItem and FindEntryIndex compare without regard to ASCII letter case, names
    // of FindTable and FindTableDeep byte for byte. Entries without a usable name never match.

    // The data of the first named entry with data (offset and size non-zero) whose name matches.
    void* FindItem(const char* name);
    int32_t IndexOfItem(const char* name) const;
    // Any named entry, with or without data.
    int32_t FindEntryIndex(const char* name) const;
    // The first nested table (flag 0 set, flag 1 clear) of that name.
    RslTable* FindTable(const char* name);
    // FindTable here, then FindTableDeep in each nested table in entry order.
    RslTable* FindTableDeep(const char* name);

    // By index, for 0 <= n < entry count; outside that null, 0 or -1.
    void* GetItemData(int32_t n);
    const char* GetItemName(int32_t n) const;
    uint32_t GetItemSize(int32_t n) const;
    RslTable* GetTable(int32_t n);
    RslEntry* GetEntry(uint32_t n);

    bool IsConverted() const { return (flags & 1) != 0; }

private:
    RslTable() = delete;
    const RslEntry* Entry(uint32_t n) const;
    RslEntry* Entry(uint32_t n) { return const_cast<RslEntry*>(static_cast<const RslTable*>(this)->Entry(n)); }
    const char* NameOf(const RslEntry* entry) const;
    RslTable* NestedTable(const RslEntry* entry);
};

static_assert(sizeof(RslTable) == 24 && sizeof(RslEntry) == 32 && sizeof(RslStringTable) == 12);
