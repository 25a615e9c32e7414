#pragma once
// The data pack "gd_pack.pc" and the game-data tables opened from it.
//
// The pack is a big-endian count of entries, each a zero-padded name in whole 4-byte words (the last
// ending in a zero byte), a 32-bit size and that many data bytes, one after another without alignment. It
// is indexed in place inside the global archive's image; entries point into it.
//
// The same object owns the 50 game-data slots: a ".gd" table opened by name occupies a slot with a count
// of the references held to it (GameDataRef handles), is converted from big-endian the first time any
// slot opens it, and is read in place at entry data + i * record size. Users know the object as the
// game-data table. Main thread only; nothing is locked.
#include <cstddef>
#include <cstdint>
#include <vector>

class DxArchive;
class GdPack;
struct GameDataRef;

struct GdPackEntry {
    const char* name = nullptr; // the file name with its extension, inside the pack
    int32_t size = 0;
    uint8_t* data = nullptr;    // inside the pack; not aligned
    uint8_t converted = 0;      // set once the records are in host order
};

struct GameDataKind;

// A slot; free as {-1, 0, null, 0, 0}.
struct GameDataSlot {
    int32_t id = -1;         // own index in the slot table while in use
    int32_t references = 0;  // a slot with 0 or less is free
    GdPackEntry* entry = nullptr;
    int32_t recordSize = 0;
    int32_t recordCount = 0; // entry size / record size, rounded down

    void Reset() { *this = GameDataSlot(); }
    // Record index's bytes (not aligned), or null when the slot holds no entry data.
    uint8_t* GetRecord(int32_t index) const
    {
        return entry != nullptr && entry->data != nullptr ? entry->data + index * recordSize : nullptr;
    }
    // Fills this free slot, the table's slot at index, with entry name + ".gd" of table: one reference, the
    // kind's record size and count, and the kind's words swapped in every record unless the entry was
    // converted before. False, with the slot left free, when the pack has no such entry.
    bool Load(int32_t index, const char* name, GdPack& table, const GameDataKind& kind);
};
// The slot under the name its table's users know it by.
using GameDataTableEntry = GameDataSlot;

// The record layout of one kind of table: its item name, its record size and the byte offsets of the
// 32-bit big-endian words that the first opening swaps in every record (the other bytes stay as stored).
struct GameDataKind {
    // The item name without ".gd"; null for kinds whose caller names the item.
    const char* name;
    int32_t recordSize;
    uint8_t wordCount;
    uint8_t words[27];
    // Controller data: the caller's name is the 36-byte name field of the controller's record in its
    // model's controller list, whose last byte is the first record the controller reads. Tables that
    // records name in the shorter form give the field's size here.
    bool firstRecordInName;
    uint8_t nameFieldSize = 36;
};

extern const GameDataKind kBoneEffectManagerData; // the controller list: "boneEffectManagerData_" + model name
extern const GameDataKind kBreakPartData;         // "breakPartData_quietElm"
extern const GameDataKind kCameraModeManagerData; // "cameraModeManagerData_Qe"
extern const GameDataKind kCameraModeCommonData;  // "cameraModeCommonData_Qe"
extern const GameDataKind kCameraNormalModeData;  // "cameraNormalModeData_Qe"
extern const GameDataKind kCameraLockOnModeData;  // "cameraLockOnModeData_Qe"
// The data of the bone controllers by controller type, named by the controller's record.
extern const GameDataKind kControllerData1;
extern const GameDataKind kControllerData2;
extern const GameDataKind kControllerData3;
extern const GameDataKind kControllerData4;
extern const GameDataKind kControllerData6;
extern const GameDataKind kControllerData8;
extern const GameDataKind kControllerData100;
extern const GameDataKind kControllerData101;
// A chain of dynamics nodes (44-byte records, words 12 to 40), named by a 24-byte field: 23 characters of
// the item name, then the first record.
extern const GameDataKind kDynChainData;

class GdPack {
public:
    static constexpr int32_t kSlotCount = 50;

    GdPack() = default;
    GdPack(const GdPack&) = delete;
    GdPack& operator=(const GdPack&) = delete;

    // Makes the one pack when there is none: indexes "gd_pack.pc" of the archive (a missing or damaged
    // pack leaves it without entries) with 50 free slots. Returns the pack.
    static GdPack* Create(const DxArchive& archive);
    // Releases the global break-part handle and frees the pack; other handles still holding slots of it
    // must not be used afterwards.
    static void Destroy();

    // Opens "gd_pack" ".pc" in the archive and indexes it. False, with no entries, when the archive has no
    // such file or the pack does not hold together: a count or a name or size that runs past its end.
    bool Load(const DxArchive& archive);
    // Indexes the size bytes at pack; the same failures as Load. The entry records outlive an index: a pack
    // of N entries keeps the first N records of the last one (zeroed records beyond them), so the converted
    // marks stay with their entries when the same pack, converted in place, is indexed again, and a failed
    // index loses none of them.
    bool Index(uint8_t* pack, uint32_t size);

    // The first entry whose name equals name and extension joined (at most 63 characters kept) byte for
    // byte, or null.
    GdPackEntry* Find(const char* name, const char* extension);
    // The first entry whose name equals fullName byte for byte, or null.
    GdPackEntry* FindExact(const char* fullName);

    int32_t Count() const { return count_; }
    GdPackEntry* Entry(int32_t i) { return i >= 0 && i < count_ ? &records_[size_t(i)] : nullptr; }
    // The pack's bytes in the archive and their size; null and -1 when it is missing.
    uint8_t* File() const { return file_; }
    int32_t FileSize() const { return fileSize_; }

    // The slot holding the kind's item (name + ".gd"; name is the kind's own unless the caller names the
    // item) with one reference more, or null: when all 50 slots are in use by other items, or when the
    // pack has no such entry (the slot then stays free). A live slot whose entry is name followed by '.'
    // is shared; otherwise the first free slot loads the entry (GameDataSlot::Load).
    GameDataSlot* Get(const GameDataKind& kind, const char* name = nullptr);

    // The openings of the known kinds; the bone effect data's name comes from its caller.
    GameDataSlot* GetBoneEffectData(const char* name) { return Get(kBoneEffectManagerData, name); }
    GameDataSlot* GetBreakPartData() { return Get(kBreakPartData); }
    GameDataSlot* GetCameraModeManagerData() { return Get(kCameraModeManagerData); }
    GameDataSlot* GetCameraModeCommonData() { return Get(kCameraModeCommonData); }
    GameDataSlot* GetCameraNormalModeData() { return Get(kCameraNormalModeData); }
    GameDataSlot* GetCameraLockOnModeData() { return Get(kCameraLockOnModeData); }

    // True when slot is this pack's slot at slot's own id.
    bool Holds(const GameDataSlot* slot) const;
    GameDataSlot* Slot(int32_t i) { return i >= 0 && i < kSlotCount ? &slots_[i] : nullptr; }

private:
    int32_t fileSize_ = -1;
    uint8_t* file_ = nullptr;
    std::vector<GdPackEntry> records_; // as many as the last indexed pack had entries
    int32_t count_ = 0;                // the entries of the current pack: 0 after a failure
    GameDataSlot slots_[kSlotCount];
};

// The pack's name where its users call it the game-data table.
using GameDataTable = GdPack;

// Null until GdPack::Create.
extern GdPack* GdPackInstance;

// Points the global break-part handle at "breakPartData_quietElm" of the pack, releasing what it held
// first; with no pack it stays empty.
void AcquireBreakPartData();
void ReleaseBreakPartData();
// The global break-part handle.
GameDataRef& BreakPartDataRef();
