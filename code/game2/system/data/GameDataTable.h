#pragma once
// The cache of ".gd" tuning tables taken from the data pack: 50 reference-counted entries, each holding
// one pack item whose records have been converted from big-endian once. Users keep a GameDataRef to an
// entry and read its records in place, at item data + i * record size for i below the record count.
// Main thread only; nothing is locked.
#include <cstdint>

#include "game2/system/data/GdPack.h"

class DxArchive;
class GameDataTable;

// A cache entry; free as {-1, 0, null, 0, 0}.
struct GameDataEntry {
    int32_t index = -1;    // own position in the cache while in use
    int32_t references = 0;
    GdPackEntry* item = nullptr;
    int32_t recordSize = 0;
    int32_t recordCount = 0; // item size / record size, rounded down

    void Reset() { *this = GameDataEntry(); }
    // Record i's bytes (not aligned), or null when the entry holds no item.
    uint8_t* GetRecord(int32_t i) const
    {
        return item != nullptr && item->data != nullptr ? item->data + i * recordSize : nullptr;
    }
};
using GameDataSlot = GameDataEntry;

// The record layout of one kind of table: its size and the byte offsets of the 32-bit big-endian words
// that the first acquisition swaps in every record (the other bytes stay as stored).
struct GameDataKind {
    int32_t recordSize;
    uint8_t wordCount;
    uint8_t words[16];
};

extern const GameDataKind kBoneEffectManagerData; // "boneEffectManagerData_" + model name
extern const GameDataKind kBreakPartData;         // "breakPartData_quietElm"
extern const GameDataKind kCameraModeManagerData; // "cameraModeManagerData_Qe"
extern const GameDataKind kCameraModeCommonData;  // "cameraModeCommonData_Qe"
extern const GameDataKind kCameraNormalModeData;  // "cameraNormalModeData_Qe"
extern const GameDataKind kCameraLockOnModeData;  // "cameraLockOnModeData_Qe"

// A reference to a cache entry; empty as {null, -1, null}. Not copyable: each handle holds its own count.
struct GameDataRef {
    GameDataEntry* entry = nullptr;
    int32_t index = -1;
    GameDataTable* table = nullptr;

    GameDataRef() = default;
    ~GameDataRef() { Release(); }
    GameDataRef(const GameDataRef&) = delete;
    GameDataRef& operator=(const GameDataRef&) = delete;

    // Drops the reference when the entry still sits at its own index in the table (a stale or foreign
    // entry is left alone), freeing the entry at 0, and empties the handle in every case.
    void Release();
};

class GameDataTable {
public:
    static constexpr int32_t kCapacity = 50;

    // Makes the one table when there is none: indexes "gd_pack.pc" of the archive (a missing or damaged
    // pack leaves it without items) and starts 50 free entries. Returns the table.
    static GameDataTable* Create(const DxArchive& archive);
    // Frees the table; handles still holding entries of it must not be used afterwards.
    static void Destroy();

    // The entry holding item name + ".gd" with one reference more, or null: when all 50 entries are in use
    // by other files, or when the pack has no such item. An entry already holding name is shared; a new
    // one swaps the kind's words of every record unless the item was converted before.
    GameDataEntry* Acquire(const char* name, const GameDataKind& kind);
    // Releases the handle's reference, then points it at the acquisition's result: {entry, 0, this}, with
    // a null entry when the acquisition failed.
    void AcquireInto(GameDataRef& handle, const char* name, const GameDataKind& kind);

    // The acquisitions of the known kinds; the bone effect data's item name comes from its caller.
    GameDataEntry* GetBoneEffectData(const char* itemName) { return Acquire(itemName, kBoneEffectManagerData); }
    GameDataEntry* GetBreakPartData() { return Acquire("breakPartData_quietElm", kBreakPartData); }
    GameDataEntry* GetCameraModeManagerData() { return Acquire("cameraModeManagerData_Qe", kCameraModeManagerData); }
    GameDataEntry* GetCameraModeCommonData() { return Acquire("cameraModeCommonData_Qe", kCameraModeCommonData); }
    GameDataEntry* GetCameraNormalModeData() { return Acquire("cameraNormalModeData_Qe", kCameraNormalModeData); }
    GameDataEntry* GetCameraLockOnModeData() { return Acquire("cameraLockOnModeData_Qe", kCameraLockOnModeData); }

    // True when entry is this table's entry at entry's own index.
    bool Holds(const GameDataEntry* entry) const;

    GdPack& Pack() { return pack_; }
    GameDataEntry* Entry(int32_t i) { return i >= 0 && i < kCapacity ? &entries_[i] : nullptr; }

private:
    GameDataTable() = default;

    GdPack pack_;
    GameDataEntry entries_[kCapacity];
};

// Null until GameDataTable::Create.
extern GameDataTable* GameDataTableInstance;
