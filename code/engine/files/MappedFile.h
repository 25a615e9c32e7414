#pragma once
// A host file mapped into memory one view at a time. Open with flag 1 for read-only use, or flag 2 (with
// 4 create and 8 truncate, as for host files) for read and write. Map gives a pointer to the requested
// byte; the view itself starts at the allocation granularity below it.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "platform/win32/WinTypes.h"

class MappedFile : public RefCounted {
public:
    uint32_t granularity = 0;
    uint8_t writable = 0;
    HANDLE file;
    uint64_t fileSize = 0;
    HANDLE mapping;
    uint8_t* view = nullptr; // the requested byte, not the start of the mapped view
    uint64_t viewOffset = 0;
    uint32_t viewSize = 0;
    uint32_t reserved = 0;

    MappedFile();
    ~MappedFile() override;

    bool Open(const String& path, uint32_t flags);
    // Writable: offset at most the file size, size 0 = to the end, a range past the end grows the file.
    // Read-only: offset below the file size, a range reaching the end (or size 0) is cut to the end.
    // Null for an empty range, a bad offset, or a range that does not fit the address space.
    uint8_t* Map(uint64_t offset, uint64_t size);
    void Unmap();
    bool Flush();
    void Close();
};
