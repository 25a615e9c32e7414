#pragma once
// The on-disk layout of a VFS3 archive (all integers little-endian):
//   "VFS3", u32 alignment (a power of two, or 0),
//   u32 folder count n, n folder records of 20 bytes (folder 0 is the root),
//   u32 file count m, m file records of 40 bytes,
//   u64 name-table offset (absolute; 0 when the archive has no name tables),
//   padding up to the data base, the entries' stored bytes, then the name tables to the end.
// The data base is the position after the name-table offset rounded up to the alignment; with
// alignment 0 it is 0, so entry offsets count from the archive's start.
//
// Table order: a folder's files are consecutive from its firstFile and name it as their folder; its
// sub-folders are consecutive from its firstFolder and name it as their parent. A run ends at the first
// record with another owner or at the end of the table.
//
// Name tables: the file-name table, then the folder-name table; each a u32 count and that many names,
// each a u32 byte length and the bytes. The root's name is empty.
#include <cstdint>

constexpr uint8_t kVfsMagic[4] = {'V', 'F', 'S', '3'};
constexpr uint32_t kVfsFolderRecordSize = 20;
constexpr uint32_t kVfsFileRecordSize = 40;

struct VfsFolderRecord {
    uint32_t pathHash;   // tagged hash of the folder's full path (/a/b)
    uint32_t nameIndex;  // into the folder-name table
    int32_t parent;      // -1 for the root
    int32_t firstFolder; // -1 when it has no sub-folder
    int32_t firstFile;   // -1 when it has no file
};

struct VfsFileRecord {
    uint64_t offset;     // of the stored bytes, from the data base
    uint64_t storedSize; // bytes stored in the archive
    uint64_t size;       // bytes of the content
    uint32_t pathHash;   // tagged hash of the file's full path (/a/b/name.ext)
    uint32_t nameIndex;  // into the file-name table
    uint32_t flags;      // VfsStorageKind in bits 0-2, kVfsLoadToMemory, kVfsSharedStream
    int32_t folder;      // the folder that holds it
};

// Storage kinds (flags bits 0-2); 4 to 7 do not open.
enum VfsStorageKind : uint32_t {
    kVfsStored = 0,
    kVfsMasked = 1,  // stored, every byte combined with kVfsMaskByte by exclusive or
    kVfsDeflate = 2, // zlib format (header and Adler-32 trailer)
    kVfsZstd = 3,    // one zstd frame
};

constexpr uint32_t kVfsKindMask = 7;
constexpr uint32_t kVfsLoadToMemory = 0x8; // the entry opens as a MemoryStream copy of its content
constexpr uint32_t kVfsSharedStream = 0x10; // every open gives one shared stream, rewound
constexpr uint8_t kVfsMaskByte = 0xA5;

// The compressed kinds keep their stored data below 2 GB and use only the low 32 bits of the stored size.
inline uint64_t VfsEffectiveStoredSize(const VfsFileRecord& r)
{
    uint32_t kind = r.flags & kVfsKindMask;
    return kind == kVfsDeflate || kind == kVfsZstd ? uint64_t(uint32_t(r.storedSize)) : r.storedSize;
}
