#include "game2/system/data/GameDataRef.h"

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
    if (IsLive())
        ++slot->references;
    return *this;
}

void GameDataRef::Release()
{
    if (IsLive() && --slot->references <= 0)
        slot->Reset();
    slot = nullptr;
    recordIndex = -1;
    table = nullptr;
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
    return slot != nullptr ? slot->GetRecord(recordIndex) : nullptr;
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
