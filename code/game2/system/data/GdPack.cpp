/*
 * Indexes the data pack in place and shares its tables through reference-counted slots. Loading
 * walks the packed bytes into entry records, which slots point to instead of copying data. Opening
 * a table reuses a live slot of that item or fills the first free one, and the first fill converts
 * the table's words to host order. The global break-part handle holds such a slot too, so it has
 * to be emptied before the pack is freed.
 */
#include "game2/system/data/GdPack.h"

#include <cstdio>
#include <cstring>

#include "game2/dynamics/DxArchiveFile.h"
#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/util/ByteOrder.h"

GdPack* GdPackInstance = nullptr;

const GameDataKind kBoneEffectManagerData = {nullptr, 40, 1, {0}, false};
const GameDataKind kBreakPartData = {"breakPartData_quietElm", 72, 16,
                                     {8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68}, false};
const GameDataKind kCameraModeManagerData = {"cameraModeManagerData_Qe", 96, 3, {0, 4, 8}, false};
const GameDataKind kCameraModeCommonData = {"cameraModeCommonData_Qe", 32, 8, {0, 4, 8, 12, 16, 20, 24, 28}, false};
const GameDataKind kCameraNormalModeData = {"cameraNormalModeData_Qe", 4, 1, {0}, false};
const GameDataKind kCameraLockOnModeData = {"cameraLockOnModeData_Qe", 40, 10, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36},
                                            false};
const GameDataKind kControllerData1 = {
    nullptr, 112, 19, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72}, true};
const GameDataKind kControllerData2 = {nullptr, 60, 6, {0, 4, 8, 12, 16, 20}, true};
// With no words listed nothing is swapped, yet the entry is still marked converted.
const GameDataKind kControllerData3 = {nullptr, 64, 0, {}, true};
const GameDataKind kControllerData4 = {nullptr, 148, 0, {}, true};
const GameDataKind kControllerData6 = {
    nullptr, 112, 22, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84}, true};
const GameDataKind kControllerData8 = {
    nullptr, 184, 16, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60}, true};
// The offsets have gaps: bytes 12 to 23, for example, keep their stored order, so code reading
// them can't assume host order.
const GameDataKind kControllerData100 = {
    nullptr, 148, 15, {0, 4, 8, 24, 28, 32, 36, 68, 72, 96, 100, 104, 108, 112, 116}, true};
const GameDataKind kControllerData101 = {nullptr, 140, 11, {32, 36, 40, 72, 76, 88, 92, 96, 100, 104, 108}, true};
// The final 24 replaces the default name field size of 36.
const GameDataKind kDynChainData = {nullptr, 44, 8, {12, 16, 20, 24, 28, 32, 36, 40}, true, 24};

namespace {

// The smallest entry: one name word and the size word.
constexpr uint32_t kMinEntrySize = 8;

// This outlives the pack unless Destroy runs first, and its destructor releases whatever it still
// holds.
GameDataRef breakPartData;

// True when the stored entry name is name followed by '.': the comparison stops at the end of name or at
// the stored name's first '.', so "abc" matches "abc.gd" but neither "abcd.gd" nor "ab.gd".
bool NamesEntry(const char* stored, const char* name)
{
    size_t i = 0;
    while (name[i] != 0 && stored[i] != '.' && stored[i] == name[i])
        ++i;
    return name[i] == 0 && stored[i] == '.';
}

void SwapWords(const GameDataSlot& slot, const GameDataKind& kind)
{
    for (int32_t r = 0; r < slot.recordCount; ++r) {
        uint8_t* record = slot.GetRecord(r);
        for (uint8_t w = 0; w < kind.wordCount; ++w) {
            uint32_t v;
            // Records are not aligned, so each word goes through a local copy instead of a pointer
            // cast.
            memcpy(&v, record + kind.words[w], 4);
            SwapU32InPlace(&v);
            memcpy(record + kind.words[w], &v, 4);
        }
    }
}

} // namespace

GdPack* GdPack::Create(const DxArchive& archive)
{
    if (GdPackInstance == nullptr) {
        GdPack* pack = new GdPack();
        // The result is not checked: after a failed load the pack still exists, and Get finds no
        // entry in it.
        pack->Load(archive);
        GdPackInstance = pack;
    }
    return GdPackInstance;
}

void GdPack::Destroy()
{
    ReleaseBreakPartData();
    delete GdPackInstance;
    GdPackInstance = nullptr;
}

bool GdPack::Load(const DxArchive& archive)
{
    DxArchiveFile file;
    if (!file.Open(archive, "gd_pack", ".pc")) {
        fileSize_ = -1;
        file_ = nullptr;
        count_ = 0;
        return false;
    }
    return Index(file.data, uint32_t(file.size));
}

bool GdPack::Index(uint8_t* pack, uint32_t size)
{
    // Cleared first, so that each early return below leaves a pack without entries. The size and
    // pointer are set even when indexing fails, unlike for a missing file, which gives -1 and
    // null.
    count_ = 0;
    fileSize_ = int32_t(size);
    file_ = pack;
    if (size < 8)
        return false;
    // The count is the second word; the first four bytes are not read.
    const uint32_t count = ReadU32BE(pack + 4);
    // Bounds the count before memory is allocated for it: 24 bytes leave 16 after the header, so
    // at most 2 entries.
    if (count > (size - 8) / kMinEntrySize)
        return false;
    // Read into a scratch table first, so that a pack which does not hold together changes no record.
    std::vector<GdPackEntry> entries(count);
    uint32_t at = 8;
    for (GdPackEntry& entry : entries) {
        entry.name = reinterpret_cast<const char*>(pack + at);
        // Whole name words up to the one whose last byte is zero; then the size word.
        do {
            // Since at never exceeds size, the subtraction cannot wrap, whereas adding to at first
            // could. "abc.gd" takes two words, the second ending in a zero byte; an
            // eight-character name needs a third, all-zero word.
            if (size - at < 4)
                return false;
            at += 4;
        } while (pack[at - 1] != 0);
        if (size - at < 4)
            return false;
        const uint32_t length = ReadU32BE(pack + at);
        at += 4;
        // Checked against the bytes left before at advances, and against the signed limit because
        // the size is stored as int32_t.
        if (length > size - at || length > INT32_MAX)
            return false;
        entry.size = int32_t(length);
        entry.data = pack + at;
        at += length;
    }
    records_.resize(count);
    // Fields are copied one by one to leave the converted mark alone. Assigning whole entries
    // would clear it, and the next load would swap the data back. Growing from 3 records to 5
    // keeps three marks and adds two cleared ones.
    for (uint32_t i = 0; i < count; ++i) {
        records_[i].name = entries[i].name;
        records_[i].size = entries[i].size;
        records_[i].data = entries[i].data;
    }
    count_ = int32_t(count);
    return true;
}

GdPackEntry* GdPack::Find(const char* name, const char* extension)
{
    char joined[64];
    snprintf(joined, sizeof(joined), "%s%s", name != nullptr ? name : "", extension != nullptr ? extension : "");
    return FindExact(joined);
}

GdPackEntry* GdPack::FindExact(const char* fullName)
{
    if (fullName == nullptr)
        return nullptr;
    // Bounded by count_, not by the vector's size, because records are kept after a failed index.
    for (int32_t i = 0; i < count_; ++i)
        if (strcmp(records_[size_t(i)].name, fullName) == 0)
            return &records_[size_t(i)];
    return nullptr;
}

bool GdPack::Holds(const GameDataSlot* slot) const
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(slot);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&slots_[0]);
    // Must come before slot->id is read, so that a pointer outside the table is never followed.
    if (at < first || at >= first + sizeof(slots_))
        return false;
    return slot->id >= 0 && slot->id < kSlotCount && &slots_[slot->id] == slot;
}

bool GameDataSlot::Load(int32_t index, const char* name, GdPack& table, const GameDataKind& kind)
{
    // A missing entry leaves the slot free and gives false: a slot handed out with no reference could be
    // reused for another file while its holder still points at it, and that holder would then read the
    // other file's records with its own record size.
    GdPackEntry* found = table.Find(name, ".gd");
    if (found == nullptr)
        return false;
    id = index;
    references = 1;
    entry = found;
    recordSize = kind.recordSize;
    // 100 bytes of 44-byte records give 2; the last 12 bytes are neither counted nor swapped.
    // SwapWords reads the entry, size and count from the slot, so they are set before it runs.
    recordCount = kind.recordSize > 0 ? found->size / kind.recordSize : 0;
    // The first kind to load an entry decides which words are swapped; later loads, even with
    // another kind, leave the bytes alone.
    if (!found->converted) {
        SwapWords(*this, kind);
        found->converted = 1;
    }
    return true;
}

GameDataSlot* GdPack::Get(const GameDataKind& kind, const char* name)
{
    // A kind's own name wins over the one passed in.
    if (kind.name != nullptr)
        name = kind.name;
    if (name == nullptr)
        return nullptr;
    for (GameDataSlot& slot : slots_) {
        if (slot.references > 0 && slot.entry != nullptr && NamesEntry(slot.entry->name, name)) {
            // A shared slot keeps the record size and count of the kind that loaded it; the kind
            // passed here is not compared.
            ++slot.references;
            return &slot;
        }
    }
    for (GameDataSlot& slot : slots_) {
        if (slot.references <= 0) {
            const int32_t index = int32_t(&slot - slots_);
            // A failed load ends the search, since the entry would be missing for any other free
            // slot too.
            return slot.Load(index, name, *this, kind) ? &slot : nullptr;
        }
    }
    return nullptr;
}

void AcquireBreakPartData()
{
    breakPartData.Open(GdPackInstance, kBreakPartData);
}

void ReleaseBreakPartData()
{
    breakPartData.Release();
}

GameDataRef& BreakPartDataRef()
{
    return breakPartData;
}
