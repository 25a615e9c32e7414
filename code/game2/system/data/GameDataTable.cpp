/*
 * Gives out shared, reference-counted views of big-endian tables stored in the data pack. An
 * acquisition first looks for a live entry of the same item and only then claims a free one,
 * converting the item's words in place. Handles carry their entry together with its table, so a
 * release can check the entry's position before lowering the count. The global pointer is null
 * before creation and again after destruction.
 */
#include "game2/system/data/GameDataTable.h"

#include <cstring>

#include "game2/system/data/DxArchive.h"

GameDataTable* GameDataTableInstance = nullptr;

const GameDataKind kBoneEffectManagerData = {40, 1, {0}};
// Sixteen words from 8 to 68 end exactly at byte 72, so only bytes 0 to 7 stay as stored. The
// count must match the listed offsets, because the swap loop stops at it.
const GameDataKind kBreakPartData = {72, 16, {8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68}};
const GameDataKind kCameraModeManagerData = {96, 3, {0, 4, 8}};
const GameDataKind kCameraModeCommonData = {32, 8, {0, 4, 8, 12, 16, 20, 24, 28}};
const GameDataKind kCameraNormalModeData = {4, 1, {0}};
const GameDataKind kCameraLockOnModeData = {40, 10, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}};

namespace {

// True when the stored item name is name followed by '.': name must end exactly where the stored name's
// extension begins, so "abc" matches "abc.gd" but neither "abcd.gd" nor "ab.gd".
bool NamesItem(const char* stored, const char* name)
{
    size_t i = 0;
    // Stopping at the stored '.' means a name that itself contains '.' never matches, so callers
    // pass it without the extension.
    while (name[i] != 0 && stored[i] != '.' && stored[i] == name[i])
        ++i;
    return name[i] == 0 && stored[i] == '.';
}

void SwapWords(const GameDataEntry& entry, const GameDataKind& kind)
{
    for (int32_t r = 0; r < entry.recordCount; ++r) {
        uint8_t* record = entry.item->data + r * entry.recordSize;
        for (uint8_t w = 0; w < kind.wordCount; ++w) {
            uint32_t v;
            memcpy(&v, record + kind.words[w], 4);
            v = __builtin_bswap32(v);
            memcpy(record + kind.words[w], &v, 4);
        }
    }
}

} // namespace

GameDataTable* GameDataTable::Create(const DxArchive& archive)
{
    // Once a table exists, the archive argument is ignored.
    if (GameDataTableInstance == nullptr) {
        GameDataTable* table = new GameDataTable();
        table->pack_.Load(archive);
        GameDataTableInstance = table;
    }
    return GameDataTableInstance;
}

void GameDataTable::Destroy()
{
    delete GameDataTableInstance;
    GameDataTableInstance = nullptr;
}

bool GameDataTable::Holds(const GameDataEntry* entry) const
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(entry);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&entries_[0]);
    // The range is tested before the index is read, so a null or outside pointer is never
    // dereferenced. A freed entry fails the next test, since its index is back at -1.
    if (at < first || at >= first + sizeof(entries_))
        return false;
    return entry->index >= 0 && entry->index < kCapacity && &entries_[entry->index] == entry;
}

GameDataEntry* GameDataTable::Acquire(const char* name, const GameDataKind& kind)
{
    if (name == nullptr)
        return nullptr;
    // All live entries are searched before a free one is taken; otherwise one item could occupy
    // two entries.
    for (GameDataEntry& entry : entries_) {
        if (entry.references > 0 && entry.item != nullptr && NamesItem(entry.item->name, name)) {
            ++entry.references;
            return &entry;
        }
    }
    GameDataEntry* free = nullptr;
    for (GameDataEntry& entry : entries_) {
        if (entry.references <= 0) {
            free = &entry;
            break;
        }
    }
    if (free == nullptr)
        return nullptr;
    // A missing item leaves the entry free and gives null: an entry handed out with no reference could be
    // reused for another file while its holder still points at it.
    GdPackEntry* item = pack_.Find(name, ".gd");
    if (item == nullptr)
        return nullptr;
    free->index = int32_t(free - entries_);
    free->references = 1;
    free->item = item;
    free->recordSize = kind.recordSize;
    free->recordCount = kind.recordSize > 0 ? item->size / kind.recordSize : 0;
    // The mark sits on the pack item, not the entry, so it survives the entry's reset. A second
    // swap would turn the words back to big-endian.
    if (!item->converted) {
        SwapWords(*free, kind);
        item->converted = 1;
    }
    return free;
}

void GameDataTable::AcquireInto(GameDataRef& handle, const char* name, const GameDataKind& kind)
{
    // Releasing first can free the very entry the acquisition then needs when all the others are
    // in use.
    handle.Release();
    handle.entry = Acquire(name, kind);
    handle.index = 0;
    handle.table = this;
}

void GameDataRef::Release()
{
    if (entry != nullptr && table != nullptr && table->Holds(entry)) {
        if (--entry->references <= 0)
            entry->Reset();
    }
    entry = nullptr;
    index = -1;
    table = nullptr;
}
