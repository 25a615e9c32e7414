#pragma once
// The data pack "gd_pack.pc": a big-endian count of entries, each a zero-padded name in whole 4-byte words
// (the last word ends in a zero byte), a 32-bit size and that many data bytes, one after another without
// alignment. The pack is indexed in place inside the global archive's image; entries point into it, and
// their users convert an entry's records in place once, marking it converted.
#include <cstddef>
#include <cstdint>
#include <vector>

class DxArchive;

struct GdPackEntry {
    const char* name = nullptr; // the file name with its extension, inside the pack
    int32_t size = 0;
    uint8_t* data = nullptr;    // inside the pack; not aligned
    uint8_t converted = 0;      // set once the records are in host order
};

class GdPack {
public:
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

private:
    int32_t fileSize_ = -1;
    uint8_t* file_ = nullptr;
    std::vector<GdPackEntry> records_; // as many as the last indexed pack had entries
    int32_t count_ = 0;                // the entries of the current pack: 0 after a failure
};
