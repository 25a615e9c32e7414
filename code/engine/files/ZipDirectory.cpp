/*
 * Finds and parses the central directory of a zip archive, then answers name lookups from it.
 * ZipDirectory::Read scans the archive's tail for end records and treats each match as a
 * candidate, since the same four bytes can also occur inside a comment or in entry data.
 * ParseCentral turns a candidate's bytes into entries, Score checks them against their local
 * headers, and the candidate spanning the most bytes wins. Entries are kept sorted by name without
 * regard to case, which Find's binary search depends on.
 */
#include "engine/files/ZipDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Built byte by byte, so p needs no alignment: the bytes 34 12 give 0x1234.
uint16_t U16At(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t U32At(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A heap block freed on scope exit.
struct Block {
    uint8_t* bytes;
    // An empty block still allocates one byte, so null bytes always mean failure: a size above
    // 0x7FFFFFFF or no memory.
    explicit Block(uint64_t size)
        : bytes(size <= 0x7FFFFFFFu ? static_cast<uint8_t*>(malloc(size ? size_t(size) : 1)) : nullptr)
    {
    }
    ~Block() { free(bytes); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

// A short read counts as failure, so on true the whole buffer is filled.
bool ReadAt(File& file, uint64_t offset, uint8_t* buffer, uint32_t count)
{
    return file.Seek(int64_t(offset), SeekStart) == offset && file.Read(buffer, count) == count;
}

// Parses the central headers of one candidate from the directory's bytes. The count from the end record
// is only 16 bits wide, so once it is reached while bytes remain, parsing goes on in steps of 65,536
// more entries: archives of more than 65,535 entries are read whole.
bool ParseCentral(const uint8_t* bytes, uint32_t size, uint32_t count, Array<ZipEntry>& out)
{
    uint32_t budget = size;
    const uint8_t* p = bytes;
    // The entry number at which the bytes may have to end. With 70,000 entries the end record
    // holds 70,000 - 65,536 = 4,464; bytes remain there, so the limit moves to 70,000.
    uint64_t limit = count;
    for (;;) {
        if (out.Count() == limit) {
            if (budget == 0)
                return true;
            limit += 65536;
        }
        // Past the recorded count, the list may end at any entry boundary. Running out before that
        // count falls through to the size check below and fails.
        if (budget == 0 && limit > count)
            return true;
        if (budget < kZipCentralHeaderSize || U32At(p) != kZipCentralSignature)
            return false;
        uint32_t nameLength = U16At(p + 28);
        uint32_t extraLength = U16At(p + 30);
        uint32_t commentLength = U16At(p + 32);
        // Three 16-bit lengths plus the fixed header cannot overflow 32 bits.
        uint32_t total = kZipCentralHeaderSize + nameLength + extraLength + commentLength;
        if (total > budget)
            return false;
        ZipEntry& e = out.Append(ZipEntry());
        e.versionMadeBy = U16At(p + 4);
        e.versionNeeded = U16At(p + 6);
        e.flags = U16At(p + 8);
        e.method = U16At(p + 10);
        e.crc32 = U32At(p + 16);
        e.compressedSize = U32At(p + 20);
        e.uncompressedSize = U32At(p + 24);
        e.diskNumberStart = U16At(p + 34);
        e.internalAttributes = U16At(p + 36);
        e.externalAttributes = U32At(p + 38);
        e.localHeaderOffset = U32At(p + 42);
        const char* text = reinterpret_cast<const char*>(p + kZipCentralHeaderSize);
        e.name = String(text, nameLength);
        e.extra = String(text + nameLength, extraLength);
        e.comment = String(text + nameLength + extraLength, commentLength);
        p += total;
        budget -= total;
    }
}

// The span of bytes from the lowest local header to the highest entry end, or -1 when any entry's local
// header is missing or disagrees with its central header, or lies after the central directory.
int64_t Score(File& archive, const Array<ZipEntry>& entries, uint32_t centralOffset)
{
    uint64_t lowest = ~0ull;
    uint64_t highest = 0;
    for (const ZipEntry& central : entries) {
        ZipEntry local;
        if (!ReadZipLocalHeader(archive, central.localHeaderOffset, local))
            return -1;
        // Names must agree exactly here, case included, unlike in Find.
        if (local.versionNeeded != central.versionNeeded || local.method != central.method ||
            !local.name.Equal(central.name))
            return -1;
        // With a data descriptor the CRC and sizes follow the entry's data, so the local header
        // may hold zeros and is not compared on them.
        bool described = ((local.flags | central.flags) & kZipFlagDataDescriptor) != 0;
        if (!described && (local.crc32 != central.crc32 || local.compressedSize != central.compressedSize ||
                           local.uncompressedSize != central.uncompressedSize))
            return -1;
        uint64_t start = central.localHeaderOffset;
        // Computed in 64 bits so that large offsets and sizes cannot wrap. An entry at 0 with a
        // 5-byte name and 100 stored bytes ends at 30 + 5 + 100 = 135; the local extra field is
        // not counted.
        uint64_t end = start + kZipLocalHeaderSize + central.name.Length() + central.compressedSize;
        if (centralOffset < start || centralOffset < end)
            return -1;
        lowest = std::min(lowest, start);
        highest = std::max(highest, end);
    }
    // An empty directory scores 0: better than the -1 of a rejected one, below any directory with
    // entries.
    return entries.IsEmpty() ? 0 : int64_t(highest - lowest);
}

// Must order names just as the comparison in ZipDirectory::Find does, or the binary search misses
// entries.
bool NameBefore(const ZipEntry& a, const ZipEntry& b)
{
    return StrCompareNoCase(a.name.CStr(), b.name.CStr()) < 0;
}

} // namespace

// On success the archive is left just past the name and extra field, at the entry's first stored
// byte; ZipArchive::OpenEntry takes its data offset from there. On failure out is unchanged.
bool ReadZipLocalHeader(File& archive, uint32_t offset, ZipEntry& out)
{
    uint8_t header[kZipLocalHeaderSize];
    if (!ReadAt(archive, offset, header, kZipLocalHeaderSize) || U32At(header) != kZipLocalSignature)
        return false;
    uint32_t nameLength = U16At(header + 26);
    uint32_t extraLength = U16At(header + 28);
    Block text(nameLength + extraLength);
    if (text.bytes == nullptr || archive.Read(text.bytes, nameLength + extraLength) != nameLength + extraLength)
        return false;
    out.versionNeeded = U16At(header + 4);
    out.flags = U16At(header + 6);
    out.method = U16At(header + 8);
    out.time = 0;
    out.date = 0;
    out.crc32 = U32At(header + 14);
    out.compressedSize = U32At(header + 18);
    out.uncompressedSize = U32At(header + 22);
    out.name = String(reinterpret_cast<const char*>(text.bytes), nameLength);
    out.extra = String(reinterpret_cast<const char*>(text.bytes) + nameLength, extraLength);
    return true;
}

// Null when the tail cannot be read or no candidate passes. Moves the archive's position.
RefPtr<ZipDirectory> ZipDirectory::Read(File& archive)
{
    uint64_t length = archive.GetLength();
    uint32_t tailSize = length < kZipTailSize ? uint32_t(length) : kZipTailSize;
    uint64_t tailStart = length - tailSize;
    Block tail(tailSize);
    if (tail.bytes == nullptr || archive.Seek(-int64_t(tailSize), SeekEnd) != tailStart ||
        archive.Read(tail.bytes, tailSize) != tailSize)
        return RefPtr<ZipDirectory>();

    RefPtr<ZipDirectory> best;
    int64_t bestScore = -1;
    for (uint32_t at = 0; at + 4 <= tailSize; ++at) {
        const uint8_t* record = tail.bytes + at;
        // The whole fixed record must lie within the tail, which also keeps the subtraction in the
        // comment-length check below from wrapping.
        if (U32At(record) != kZipEndSignature || at + kZipEndRecordSize > tailSize)
            continue;
        uint16_t disk = U16At(record + 4);
        uint16_t centralDisk = U16At(record + 6);
        uint16_t onDisk = U16At(record + 8);
        uint16_t total = U16At(record + 10);
        uint32_t centralSize = U32At(record + 12);
        uint32_t centralOffset = U32At(record + 16);
        uint16_t commentLength = U16At(record + 20);
        if (disk != 0 || centralDisk != 0 || onDisk != total || commentLength > tailSize - at - kZipEndRecordSize)
            continue;
        // Testing the offset first keeps length - centralOffset from wrapping.
        if (centralOffset > length || centralSize > length - centralOffset)
            continue;
        Block central(centralSize);
        if (central.bytes == nullptr || !ReadAt(archive, centralOffset, central.bytes, centralSize))
            continue;
        RefPtr<ZipDirectory> candidate(new ZipDirectory);
        if (!ParseCentral(central.bytes, centralSize, total, candidate->entries))
            continue;
        // Being stable, the sort keeps names that differ only in case in directory order, so Find
        // returns the first of them.
        std::stable_sort(candidate->entries.begin(), candidate->entries.end(), NameBefore);
        int64_t score = Score(archive, candidate->entries, centralOffset);
        // Starting from -1, this drops candidates that Score rejects; on a tie the earlier record
        // in the tail stays.
        if (score <= bestScore)
            continue;
        candidate->centralSize = centralSize;
        candidate->centralOffset = centralOffset;
        candidate->comment = String(reinterpret_cast<const char*>(record + kZipEndRecordSize), commentLength);
        best = candidate;
        bestScore = score;
    }
    return best;
}

const ZipEntry* ZipDirectory::Find(const char* name) const
{
    const ZipEntry* first = entries.begin();
    const ZipEntry* last = entries.end();
    const ZipEntry* found = std::lower_bound(first, last, name, [](const ZipEntry& e, const char* key) {
        return StrCompareNoCase(e.name.CStr(), key) < 0;
    });
    // lower_bound gives the first entry not before name, which may be a different name altogether.
    if (found == last || !found->name.EqualNoCase(String(name)))
        return nullptr;
    return found;
}
