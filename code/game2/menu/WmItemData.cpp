/*
 * Finds the item block inside loaded shop data and decodes single records from it. FindWmItemData
 * returns a pointer and a size and copies nothing, so the shop data must stay loaded while the
 * result is in use. ReadAt and Read copy one record out after checking its bounds, and
 * IsItemRecordAvailable weighs that copy against the game's progress.
 */
#include "game2/menu/WmItemData.h"

#include <cstring>

#include "game2/menu/WmMenuWorld.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

uint32_t ItemDataWord(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

bool WmItemData::ReadAt(uint32_t offset, WmItemRecord* out) const
{
    // The offset is compared first so that the subtraction cannot wrap below zero. In a block of
    // 64 bytes, offset 32 reads the last record, while 33 leaves 31 bytes and fails.
    if (bytes == nullptr || offset > size || size - offset < WmItemRecord::kSize)
        return false;
    const uint8_t* record = bytes + offset;
    std::memcpy(out->name, record, WmItemRecord::kNameBytes);
    out->name[WmItemRecord::kNameBytes] = 0;
    out->code = ItemDataWord(record + 20);
    out->price = int32_t(ItemDataWord(record + 24));
    out->availability = int32_t(ItemDataWord(record + 28));
    return true;
}

bool WmItemData::Read(uint32_t offset, int32_t index, WmItemRecord* out) const
{
    if (index < 0)
        return false;
    // Computed in 64 bits: in 32 bits, index 134217728 times 32 would wrap to 0 and read the first
    // record instead of failing.
    const uint64_t at = uint64_t(offset) + uint64_t(index) * WmItemRecord::kSize;
    return at <= UINT32_MAX && ReadAt(uint32_t(at), out);
}

const char* WmItemDataLanguage(int32_t language)
{
    switch (language) {
    case 0:
        return "JP";
    case 2:
        return "GR";
    case 3:
        return "FR";
    case 4:
        return "SP";
    case 5:
        return "IT";
    case 6:
        return "CS";
    case 7:
        return "CT";
    default:
        return "US";
    }
}

RslTable* OpenTableOrItem(RslTable* table, const char* name)
{
    if (RslTable* nested = table->FindTable(name))
        return nested;
    const int32_t index = table->IndexOfItem(name);
    void* data = index >= 0 ? table->GetItemData(index) : nullptr;
    return data != nullptr ? RslTable::Open(data, table->GetItemSize(index)) : nullptr;
}

WmItemData FindWmItemData(RslTable* shopData, int32_t language)
{
    if (shopData == nullptr)
        return {};
    RslTable* part = OpenTableOrItem(shopData, WmItemDataLanguage(language));
    if (part == nullptr)
        part = OpenTableOrItem(shopData, kWmItemDataFallbackLanguage);
    // Entry 0 is used below, so a part without entries ends the search here.
    if (part == nullptr || part->entryCount == 0)
        return {};
    // The item table is the language part itself when it holds "ITEM_DATA", else the part's first entry.
    RslTable* items = part->IndexOfItem("ITEM_DATA") >= 0 ? part : part->GetTable(0);
    if (items == nullptr) {
        void* data = part->GetItemData(0);
        items = data != nullptr ? RslTable::Open(data, part->GetItemSize(0)) : nullptr;
    }
    const int32_t index = items != nullptr ? items->IndexOfItem("ITEM_DATA") : -1;
    const void* data = index >= 0 ? items->GetItemData(index) : nullptr;
    if (data == nullptr)
        return {};
    return {static_cast<const uint8_t*>(data), items->GetItemSize(index)};
}

bool IsItemRecordAvailable(const WmItemRecord& record, WmMenuWorld& world)
{
    // Tested first, because the completion flag below would otherwise put a record that is never
    // sold on offer.
    if (record.availability == -1)
        return false;
    // With availability 5 the record is offered up to and including mission 5, and from mission 6
    // on only once the completion flag is set.
    return world.MainMissionIndex() <= record.availability || world.CompletionFlag();
}
