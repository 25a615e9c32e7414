#pragma once
// A handle to a game-data slot of the data pack: opening a table by name fills it, and destroying,
// releasing or reassigning it gives its reference back. Only a live handle, whose slot still sits at its
// own id in its pack's slot table, changes a reference count; a stale one is just emptied.
#include <cstdint>

struct GameDataKind;
struct GameDataSlot;
class GdPack;

// Empty as {null, -1, null}; {slot, 0, pack} once a table was opened into it.
struct GameDataRef {
    GameDataSlot* slot = nullptr;
    int32_t recordIndex = -1;
    GdPack* table = nullptr;
    // What Open was asked for, kept for reports: the item name (without ".gd") and the first record as the
    // name field gave it, before it was held to the table's record count (-1 when not asked).
    static constexpr size_t kRequestedNameBytes = 36;
    char requestedName[kRequestedNameBytes] = {};
    int32_t requestedIndex = -1;

    GameDataRef() = default;
    ~GameDataRef() { Release(); }
    // Copies take a reference of their own through assignment; a handle is never copy-constructed, so
    // no two handles share one reference.
    GameDataRef(const GameDataRef&) = delete;
    // Releases this handle, then takes other's fields and, when they are live, one more reference.
    // Assigning a handle to itself changes nothing.
    GameDataRef& operator=(const GameDataRef& other);

    // Releases the handle, then, when there is a table (and, for kinds whose caller names the item, a
    // non-empty name), points it at the kind's slot: {slot, first record, table}, with a null slot when
    // the table had none to give. The first record is 0, except for controller data, whose name is the
    // name field (36 bytes unless the kind says otherwise) of the record that names the table: its last
    // byte, held to the table's record count, is the first record (the item name is the text before it).
    void Open(GdPack* pack, const GameDataKind& kind, const char* name = nullptr);
    // Drops the reference of a live handle, freeing the slot at 0, and empties the handle in every case.
    void Release();
    bool IsLive() const;

    // The slot's record count, or 0 without a slot.
    int32_t GetRecordCount() const;
    // The records from the record index on, or 0 without a slot.
    int32_t GetRemainingCount() const;
    // The record at the record index (not aligned), or null without a slot or data, or when the index lies
    // outside the table (an index held at the record count names no record).
    uint8_t* GetRecord() const;
    // The table's first record, or null.
    uint8_t* GetData() const;
    // The name of the slot's pack entry; "" without one.
    const char* GetName() const;
};

// The byte before position in buffer, unsigned; 0 for a position of 0 or less, which has no byte before it
// inside the buffer.
uint8_t ByteBefore(const uint8_t* buffer, int32_t position);
