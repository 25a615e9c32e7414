#include "game2/system/data/GdPack.h"

#include <cstdio>
#include <cstring>

#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/util/ByteOrder.h"

GdPack* GdPackInstance = nullptr;

const GameDataKind kBoneEffectManagerData = {40, 1, {0}};
const GameDataKind kBreakPartData = {72, 16, {8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68}};
const GameDataKind kCameraModeManagerData = {96, 3, {0, 4, 8}};
const GameDataKind kCameraModeCommonData = {32, 8, {0, 4, 8, 12, 16, 20, 24, 28}};
const GameDataKind kCameraNormalModeData = {4, 1, {0}};
const GameDataKind kCameraLockOnModeData = {40, 10, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}};

namespace {

// The smallest entry: one name word and the size word.
constexpr uint32_t kMinEntrySize = 8;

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
    uint32_t offset, size;
    if (archive.FindFile("gd_pack.pc", &offset, &size) != 0) {
        fileSize_ = -1;
        file_ = nullptr;
        count_ = 0;
        return false;
    }
    return Index(archive.GetImage() + offset, size);
}

bool GdPack::Index(uint8_t* pack, uint32_t size)
{
    count_ = 0;
    fileSize_ = int32_t(size);
    file_ = pack;
    if (size < 8)
        return false;
    const uint32_t count = ReadU32BE(pack + 4);
    if (count > (size - 8) / kMinEntrySize)
        return false;
    // Read into a scratch table first, so that a pack which does not hold together changes no record.
    std::vector<GdPackEntry> entries(count);
    uint32_t at = 8;
    for (GdPackEntry& entry : entries) {
        entry.name = reinterpret_cast<const char*>(pack + at);
        // Whole name words up to the one whose last byte is zero; then the size word.
        do {
            if (size - at < 4)
                return false;
            at += 4;
        } while (pack[at - 1] != 0);
        if (size - at < 4)
            return false;
        const uint32_t length = ReadU32BE(pack + at);
        at += 4;
        if (length > size - at || length > INT32_MAX)
            return false;
        entry.size = int32_t(length);
        entry.data = pack + at;
        at += length;
    }
    records_.resize(count);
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
    for (int32_t i = 0; i < count_; ++i)
        if (strcmp(records_[size_t(i)].name, fullName) == 0)
            return &records_[size_t(i)];
    return nullptr;
}

bool GdPack::Holds(const GameDataSlot* slot) const
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(slot);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&slots_[0]);
    if (at < first || at >= first + sizeof(slots_))
        return false;
    return slot->id >= 0 && slot->id < kSlotCount && &slots_[slot->id] == slot;
}

GameDataSlot* GdPack::Open(const char* name, const GameDataKind& kind)
{
    if (name == nullptr)
        return nullptr;
    for (GameDataSlot& slot : slots_) {
        if (slot.references > 0 && slot.entry != nullptr && NamesEntry(slot.entry->name, name)) {
            ++slot.references;
            return &slot;
        }
    }
    GameDataSlot* free = nullptr;
    for (GameDataSlot& slot : slots_) {
        if (slot.references <= 0) {
            free = &slot;
            break;
        }
    }
    if (free == nullptr)
        return nullptr;
    // A missing entry leaves the slot free and gives null: a slot handed out with no reference could be
    // reused for another file while its holder still points at it, and that holder's release would then
    // take the other file's reference.
    GdPackEntry* entry = Find(name, ".gd");
    if (entry == nullptr)
        return nullptr;
    free->id = int32_t(free - slots_);
    free->references = 1;
    free->entry = entry;
    free->recordSize = kind.recordSize;
    free->recordCount = kind.recordSize > 0 ? entry->size / kind.recordSize : 0;
    if (!entry->converted) {
        SwapWords(*free, kind);
        entry->converted = 1;
    }
    return free;
}

void GdPack::OpenInto(GameDataRef& handle, const char* name, const GameDataKind& kind)
{
    handle.Release();
    handle.slot = Open(name, kind);
    handle.recordIndex = 0;
    handle.table = this;
}

void AcquireBreakPartData()
{
    breakPartData.Release();
    if (GdPackInstance != nullptr)
        GdPackInstance->OpenInto(breakPartData, "breakPartData_quietElm", kBreakPartData);
}

void ReleaseBreakPartData()
{
    breakPartData.Release();
}

GameDataRef& BreakPartData()
{
    return breakPartData;
}
