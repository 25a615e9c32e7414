#pragma once
// The Files that read a VFS3 archive's entries. Each holds its archive (so the archive outlives it) and
// reads the entry's stored bytes through VfsArchive::ReadAt from its read offset. Kinds:
//   VfsEntryStream   stored bytes as they are;
//   VfsMaskedStream  stored bytes combined with kVfsMaskByte;
//   VfsDeflateStream, VfsZstdStream (VfsCompressedStream.h) the content decoded from them.
// Entry streams cannot write. Close drops the archive; afterwards the stream reads nothing.
//
// A stream keeps its archive alive, except a shared-stream entry's stream, which the archive's own cache
// holds (holding the archive too would make a cycle that keeps both forever): the archive closes such a
// stream when it goes, so a caller still holding one then reads nothing.
#include "engine/files/File.h"
#include "engine/files/SeekTarget.h"

class VfsArchive;

class VfsEntryStream : public File {
public:
    int32_t fileIndex;   // -1 after Close
    uint64_t storedSize; // bytes this stream may read from the entry's stored data
    uint64_t readOffset = 0;
    VfsArchive* archive;    // null after Close
    RefPtr<VfsArchive> hold; // the reference on archive; empty for a cached shared stream

    VfsEntryStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize);
    ~VfsEntryStream() override;

    // Readies the stream for its first read; false when the entry cannot be read.
    virtual bool Start();

    // The archive's cache holds this stream: let go of the archive (see above).
    void ReleaseHold();

    bool IsOpen() override { return archive != nullptr; }
    bool IsEof() override { return readOffset >= storedSize; }
    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return kFileError32; }
    bool Flush() override { return true; }
    uint64_t Tell() override { return readOffset; }
    // A target before the start gives 0; one past the stored size is cut to it.
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override { return storedSize; }
    bool Truncate() override { return false; }
    // A new stream of the same kind on the same entry, at its start; null once closed.
    RefPtr<File> Clone() override;

protected:
    // Up to count of the stored bytes left, from the read offset, which advances by what was read.
    uint32_t ReadStored(void* buffer, uint32_t count);
    // All of the entry's stored bytes, in place, when the archive is held in memory; null otherwise (read
    // them with ReadStored then). They stay valid while the stream holds its archive.
    const uint8_t* StoredInPlace() const;
};

class VfsMaskedStream : public VfsEntryStream {
public:
    using VfsEntryStream::VfsEntryStream;

    uint32_t Read(void* buffer, uint32_t count) override;
};
