#pragma once
// The stored bytes of one zip entry, read from the archive's stream. Every read seeks the archive stream
// first, so several entry streams may share it, one thread at a time.
#include "engine/files/File.h"

class ZipEntryStream : public File {
public:
    RefPtr<File> archive;
    uint64_t dataStart;  // absolute
    uint64_t storedSize;
    uint64_t position = 0;

    ZipEntryStream(const RefPtr<File>& archive, uint64_t dataStart, uint64_t storedSize);

    bool IsOpen() override { return bool(archive); }
    bool IsEof() override { return !archive || position == storedSize; }
    void Close() override { archive.Reset(); }
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    bool Flush() override { return true; }
    uint64_t Tell() override { return position; }
    // The target is held to [0, stored size].
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override { return storedSize; }
    bool Truncate() override { return true; }
    RefPtr<File> Clone() override;
};
