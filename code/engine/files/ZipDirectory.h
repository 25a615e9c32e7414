#pragma once
// The central directory of a zip archive (PKWARE application note layout; no Zip64, encryption or
// multi-disk archives: offsets and sizes are 32-bit).
//
// Reading looks at every end-of-central-directory signature in the archive's last 65,558 bytes, since a
// comment may contain the signature's bytes. Each candidate whose record is plausible has its central
// directory parsed and checked against the local headers it names; the candidate whose entries span the
// most bytes wins and a candidate that fails any check never does.
#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"

constexpr uint32_t kZipCentralSignature = 0x02014B50;
constexpr uint32_t kZipLocalSignature = 0x04034B50;
constexpr uint32_t kZipEndSignature = 0x06054B50;
constexpr uint32_t kZipCentralHeaderSize = 46;
constexpr uint32_t kZipLocalHeaderSize = 30;
constexpr uint32_t kZipEndRecordSize = 22;
// The end record and the longest comment it can announce.
constexpr uint32_t kZipTailSize = kZipEndRecordSize + 65536;
// Flag bit 3: CRC and sizes follow the data in a descriptor, so a local header may hold zeros there.
constexpr uint16_t kZipFlagDataDescriptor = 0x8;

struct ZipEntry {
    uint16_t versionMadeBy = 0;
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t time = 0; // not kept
    uint16_t date = 0; // not kept
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    String name;
    String extra;
    String comment;
    uint16_t diskNumberStart = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};

class ZipDirectory : public RefCounted {
public:
    Array<ZipEntry> entries; // sorted by name without regard to case
    uint32_t centralSize = 0;
    uint32_t centralOffset = 0;
    String comment;

    // Null when no candidate end record leads to a sound directory.
    static RefPtr<ZipDirectory> Read(File& archive);

    // The entry of that name compared without regard to case, or null.
    const ZipEntry* Find(const char* name) const;
};

// Reads the local header at offset into out (the fields a local header has); the stream then stands at
// the entry's data. False when the stream cannot be put there or the header is not whole.
bool ReadZipLocalHeader(File& archive, uint32_t offset, ZipEntry& out);
