#include "game2/system/data/GameDataRef.h"

#include <cstdio>
#include <cstring>

#include "game2/system/data/GdPack.h"

bool GameDataRef::IsLive() const
{
    return slot != nullptr && table != nullptr && table->Holds(slot);
}

GameDataRef& GameDataRef::operator=(const GameDataRef& other)
{
    // Releasing first would empty other too when it is this handle, and give back a reference that the
    // slot's other holders still count on.
    if (&other == this)
        return *this;
    Release();
    slot = other.slot;
    recordIndex = other.recordIndex;
    table = other.table;
    memcpy(requestedName, other.requestedName, sizeof requestedName);
    requestedIndex = other.requestedIndex;
    if (IsLive())
        ++slot->references;
    return *this;
}

void GameDataRef::Open(GdPack* pack, const GameDataKind& kind, const char* name)
{
    Release();
    if (pack == nullptr)
        return;
    if (kind.name == nullptr && (name == nullptr || name[0] == 0))
        return;
    if (!kind.firstRecordInName) {
        snprintf(requestedName, sizeof requestedName, "%s", kind.name != nullptr ? kind.name : name);
        requestedIndex = 0;
        slot = pack->Get(kind, name);
        recordIndex = 0;
        table = pack;
        return;
    }
    // The field's text may run into its last byte, which then serves as the text's end as well.
    constexpr size_t kLongestField = 36;
    const size_t fieldSize = kind.nameFieldSize >= 2 && kind.nameFieldSize <= kLongestField ? kind.nameFieldSize
                                                                                           : kLongestField;
    char itemName[kLongestField];
    const size_t length = strnlen(name, fieldSize - 1);
    memcpy(itemName, name, length);
    itemName[length] = 0;
    const int32_t first = static_cast<uint8_t>(name[fieldSize - 1]);
    memcpy(requestedName, itemName, length + 1);
    requestedIndex = first;
    slot = pack->Get(kind, itemName);
    // A record index past the table would point every read of the controller beyond the item's data.
    const int32_t records = slot != nullptr ? slot->recordCount : 0;
    recordIndex = first < records ? first : records;
    table = pack;
}

void GameDataRef::Release()
{
    if (IsLive() && --slot->references <= 0)
        slot->Reset();
    slot = nullptr;
    recordIndex = -1;
    table = nullptr;
    requestedName[0] = 0;
    requestedIndex = -1;
}

int32_t GameDataRef::GetRecordCount() const
{
    return slot != nullptr ? slot->recordCount : 0;
}

int32_t GameDataRef::GetRemainingCount() const
{
    return slot != nullptr ? slot->recordCount - recordIndex : 0;
}

uint8_t* GameDataRef::GetRecord() const
{
    if (slot == nullptr || recordIndex < 0 || recordIndex >= slot->recordCount)
        return nullptr;
    return slot->GetRecord(recordIndex);
}

uint8_t* GameDataRef::GetData() const
{
    return slot != nullptr && slot->entry != nullptr ? slot->entry->data : nullptr;
}

const char* GameDataRef::GetName() const
{
    return slot != nullptr && slot->entry != nullptr && slot->entry->name != nullptr ? slot->entry->name : "";
}

uint8_t ByteBefore(const uint8_t* buffer, int32_t position)
{
    return position > 0 ? buffer[position - 1] : 0;
}
