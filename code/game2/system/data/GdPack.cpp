#include "game2/system/data/GdPack.h"

#include <cstdio>
#include <cstring>

#include "game2/system/data/DxArchive.h"

namespace {

uint32_t BigEndianWord(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// The smallest entry: one name word and the size word.
constexpr uint32_t kMinEntrySize = 8;

} // namespace

bool GdPack::Load(const DxArchive& archive)
{
    uint32_t offset, size;
    if (archive.FindFile("gd_pack.pc", &offset, &size) != 0) {
        fileSize_ = -1;
        file_ = nullptr;
        count_ = 0;
        return false;
    }
    return Index(archive.Image() + offset, size);
}

bool GdPack::Index(uint8_t* pack, uint32_t size)
{
    count_ = 0;
    fileSize_ = int32_t(size);
    file_ = pack;
    if (size < 8)
        return false;
    const uint32_t count = BigEndianWord(pack + 4);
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
        const uint32_t length = BigEndianWord(pack + at);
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
