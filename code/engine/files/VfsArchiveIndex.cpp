// Reading and checking a VFS3 archive's index.
#include <cstring>

#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"
#include "engine/files/VfsArchive.h"

namespace {

uint32_t U32At(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t U64At(const uint8_t* p)
{
    return uint64_t(U32At(p)) | uint64_t(U32At(p + 4)) << 32;
}

bool ReadExact(File& file, void* buffer, uint32_t count)
{
    return file.Read(buffer, count) == count;
}

bool ReadU32(File& file, uint32_t& out)
{
    uint8_t bytes[4];
    if (!ReadExact(file, bytes, 4))
        return false;
    out = U32At(bytes);
    return true;
}

// Reads count records of recordSize bytes (at most kVfsFileRecordSize), after checking in 64 bits that
// they fit in what is left of the stream, so a corrupt count can neither wrap the size nor ask for more
// than the file holds. The table grows as records arrive, so memory follows the bytes actually read.
template <typename Record, typename Decode>
bool ReadRecords(File& file, uint64_t length, uint32_t count, uint32_t recordSize, Array<Record>& out,
                 Decode decode)
{
    uint64_t position = file.Tell();
    if (position > length || uint64_t(count) * recordSize > length - position)
        return false;
    constexpr uint32_t kChunkRecords = 256;
    uint8_t chunk[kChunkRecords * kVfsFileRecordSize];
    out.Clear();
    out.Reserve(count < 4096 ? count : 4096);
    for (uint32_t done = 0; done < count;) {
        uint32_t n = count - done < kChunkRecords ? count - done : kChunkRecords;
        if (!ReadExact(file, chunk, n * recordSize))
            return false;
        for (uint32_t i = 0; i < n; ++i)
            out.Append(decode(chunk + i * recordSize));
        done += n;
    }
    return true;
}

VfsFolderRecord DecodeFolder(const uint8_t* p)
{
    return VfsFolderRecord{U32At(p), U32At(p + 4), int32_t(U32At(p + 8)), int32_t(U32At(p + 12)),
                           int32_t(U32At(p + 16))};
}

VfsFileRecord DecodeFile(const uint8_t* p)
{
    return VfsFileRecord{U64At(p),      U64At(p + 8),  U64At(p + 16),          U32At(p + 24),
                         U32At(p + 28), U32At(p + 32), int32_t(U32At(p + 36))};
}

// A name table from memory: a count, then each name as a length and its bytes. Counts and lengths are
// checked against the bytes left before anything is allocated.
bool ReadNameTable(MemoryStream& table, StringArray& names)
{
    uint32_t count;
    if (!ReadU32(table, count))
        return false;
    uint32_t left = table.length - table.position;
    if (count > left / 4)
        return false;
    names.Clear();
    names.Reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length;
        if (!ReadU32(table, length))
            return false;
        if (length > table.length - table.position)
            return false;
        names.Append(String(reinterpret_cast<const char*>(table.buffer + table.position), length));
        table.position += length;
    }
    return true;
}

} // namespace

bool VfsArchive::Init(const RefPtr<File>& archiveStream, int32_t readAheadBlockSize)
{
    stream = archiveStream;
    if (!stream || !ReadIndex() || !IndexIsSound() ||
        (readAheadBlockSize > 0 && !StartReadAhead(uint64_t(readAheadBlockSize)))) {
        stream.Reset();
        folders.Clear();
        files.Clear();
        fileNames.Clear();
        folderNames.Clear();
        return false;
    }
    auto* memory = dynamic_cast<MemoryStream*>(stream.Get());
    if (memory != nullptr && memory->length == streamLength)
        memoryImage = memory->buffer;
    return true;
}

bool VfsArchive::ReadIndex()
{
    File& file = *stream;
    streamLength = file.GetLength();
    uint8_t magic[4];
    uint32_t alignment;
    if (!ReadExact(file, magic, 4) || memcmp(magic, kVfsMagic, 4) != 0 || !ReadU32(file, alignment))
        return false;
    if (file.byteSwap)
        alignment = __builtin_bswap32(alignment);
    // Rounding to a multiple is only defined for a power of two.
    if ((alignment & (alignment - 1)) != 0)
        return false;

    uint32_t folderCount;
    uint32_t fileCount;
    if (!ReadU32(file, folderCount) ||
        !ReadRecords(file, streamLength, folderCount, kVfsFolderRecordSize, folders, DecodeFolder) ||
        !ReadU32(file, fileCount) ||
        !ReadRecords(file, streamLength, fileCount, kVfsFileRecordSize, files, DecodeFile))
        return false;

    uint8_t offsetBytes[8];
    if (!ReadExact(file, offsetBytes, 8))
        return false;
    nameTableOffset = U64At(offsetBytes);
    if (file.byteSwap)
        nameTableOffset = __builtin_bswap64(nameTableOffset);

    uint64_t position = file.Tell();
    if (alignment == 0) {
        dataBase = 0;
    } else {
        dataBase = (position + alignment - 1) & ~uint64_t(alignment - 1);
        // The padding up to the data base is part of the archive: one that ends before it is cut short.
        // Checking first also keeps the seek from growing a stream that extends when sought past its end.
        if (dataBase > streamLength)
            return false;
        if (position < dataBase && dataBase < 0x100000000ull)
            file.Seek(int64_t(dataBase - position), SeekCurrent);
    }
    if (nameTableOffset != 0 && !ReadNameTables())
        return false;
    streamPosition = file.Tell();
    return true;
}

bool VfsArchive::ReadNameTables()
{
    File& file = *stream;
    if (nameTableOffset > streamLength || streamLength - nameTableOffset > 0x7FFFFFFFu)
        return false;
    if (file.Seek(int64_t(nameTableOffset), SeekStart) != nameTableOffset)
        return false;
    uint32_t size = uint32_t(streamLength - nameTableOffset);
    MemoryStream tables(size);
    if (size != 0 && !tables.IsOpen())
        return false;
    if (uint32_t(Stream::CopyFrom(tables, file, int32_t(size))) != size)
        return false;
    tables.Seek(0, SeekStart);
    if (!ReadNameTable(tables, fileNames) || !ReadNameTable(tables, folderNames))
        return false;
    // The index is good only when the stream stands at the data base again.
    return file.Seek(int64_t(dataBase), SeekStart) == dataBase;
}

bool VfsArchive::IndexIsSound() const
{
    uint32_t folderCount = folders.Count();
    uint32_t fileCount = files.Count();
    bool named = nameTableOffset != 0;
    auto folderOrNone = [&](int32_t i) { return i == -1 || (i >= 0 && uint32_t(i) < folderCount); };
    auto fileOrNone = [&](int32_t i) { return i == -1 || (i >= 0 && uint32_t(i) < fileCount); };

    for (uint32_t i = 0; i < folderCount; ++i) {
        const VfsFolderRecord& r = folders[i];
        // Folder 0 is the root and the only folder without a parent.
        bool parentOk = i == 0 ? r.parent == -1 : r.parent >= 0 && uint32_t(r.parent) < folderCount;
        if (!parentOk || !folderOrNone(r.firstFolder) || !fileOrNone(r.firstFile))
            return false;
        if (named && r.nameIndex >= folderNames.Count())
            return false;
    }

    // Every parent chain must reach the root: a loop would make path building and listings endless.
    // state[i]: 0 unknown, 1 on the chain being followed, 2 known to reach the root.
    Array<uint8_t> state;
    state.Reserve(folderCount);
    for (uint32_t i = 0; i < folderCount; ++i)
        state.Append(0);
    if (folderCount != 0)
        state[0] = 2;
    for (uint32_t i = 1; i < folderCount; ++i) {
        uint32_t walk = i;
        while (state[walk] == 0) {
            state[walk] = 1;
            walk = uint32_t(folders[walk].parent);
        }
        if (state[walk] == 1)
            return false;
        for (walk = i; state[walk] == 1; walk = uint32_t(folders[walk].parent))
            state[walk] = 2;
    }

    for (uint32_t i = 0; i < fileCount; ++i) {
        const VfsFileRecord& r = files[i];
        if (r.folder < 0 || uint32_t(r.folder) >= folderCount)
            return false;
        if (named && r.nameIndex >= fileNames.Count())
            return false;
        // The bytes of every kind that opens must lie inside the stream.
        if ((r.flags & kVfsKindMask) > kVfsZstd)
            continue;
        uint64_t stored = VfsEffectiveStoredSize(r);
        if (r.offset > streamLength - dataBase ||
            stored > streamLength - dataBase - r.offset)
            return false;
    }
    return true;
}
