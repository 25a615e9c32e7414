#pragma once
// The item records of the town menus: the "ITEM_DATA" block of the loaded stage's shop data, read record by
// record. A record is 32 big-endian bytes: a name of up to 20 characters, the item code, the price and the
// availability (the last main mission it is on offer in; -1 never). Records are read field by field from
// the block, which is never converted in place, and a record that does not lie wholly inside the block is
// not read.
#include <cstdint>

class RslTable;
class WmMenuWorld;

struct WmItemRecord {
    static constexpr uint32_t kSize = 32;
    static constexpr uint32_t kNameBytes = 20;

    char name[kNameBytes + 1] = {}; // always terminated, even when the data's 20 bytes are not
    uint32_t code = 0;
    int32_t price = 0;
    int32_t availability = -1;
};

struct WmItemData {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;

    bool Empty() const { return bytes == nullptr || size == 0; }
    // The record at offset bytes into the block; false, out untouched, when it does not fit.
    bool ReadAt(uint32_t offset, WmItemRecord* out) const;
    // Record index of a run of records starting at offset.
    bool Read(uint32_t offset, int32_t index, WmItemRecord* out) const;
};

// The language's part of the shop data: "JP" for language 0, "GR" 2, "FR" 3, "SP" 4, "IT" 5, "CS" 6,
// "CT" 7, else "US".
const char* WmItemDataLanguage(int32_t language);
// The part read when the data has none for the language.
inline constexpr const char* kWmItemDataFallbackLanguage = "US";
// The one reader of the shop data's items, for the shops, the counters and the gym: the language's part
// (a nested table or an item that opens as one; the English part when the data has none for the
// language), then its "ITEM_DATA" item, held either by the part itself or by the part's first entry taken
// as a nested table. Empty when any of them is missing or the item holds no data.
WmItemData FindWmItemData(RslTable* shopData, int32_t language);
// A table entry of that name: a nested table, or an item whose data opens as one; null when neither.
RslTable* OpenTableOrItem(RslTable* table, const char* name);

// On offer: its availability is not -1 and the current main mission is at most it, or the game is complete.
bool IsItemRecordAvailable(const WmItemRecord& record, WmMenuWorld& world);
