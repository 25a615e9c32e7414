/*
 * Maps a window of a host file into memory, with at most one window in place at a time. Open fixes
 * the access mode and file size, Map replaces the current window, and Flush writes it back. Each
 * Map, Unmap or Close ends the previous view, so pointers taken from it must not be used
 * afterwards.
 */
#include "engine/files/MappedFile.h"

#include "engine/core/Utf.h"
#include "engine/files/HostFile.h"
#include "platform/win32/FileMapping.h"
#include "platform/win32/SystemInfo.h"

// INVALID_HANDLE_VALUE marks both handles as absent, so Close can run before the first Open and
// releases nothing.
MappedFile::MappedFile() : file(INVALID_HANDLE_VALUE), mapping(INVALID_HANDLE_VALUE)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    granularity = info.dwAllocationGranularity;
}

MappedFile::~MappedFile()
{
    Close();
}

bool MappedFile::Open(const String& path, uint32_t flags)
{
    Close();
    DWORD access;
    DWORD share;
    DWORD disposition;
    if (flags & kOpenRead) {
        access = GENERIC_READ;
        // Delete sharing is left out in both modes, so the file cannot be deleted or renamed while
        // it is open here.
        share = FILE_SHARE_READ;
        disposition = OPEN_EXISTING;
    } else if (flags & kOpenWrite) {
        access = GENERIC_READ | GENERIC_WRITE;
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        disposition = HostCreationRule(flags);
    } else {
        return false;
    }
    file = CreateFileW(Utf8ToWideTemp(path.CStr()), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        Close();
        return false;
    }
    fileSize = uint64_t(size.QuadPart);
    writable = (flags & kOpenRead) == 0;
    return true;
}

uint8_t* MappedFile::Map(uint64_t offset, uint64_t size)
{
    Unmap();
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    if (writable) {
        if (offset > fileSize)
            return nullptr;
        if (size == 0)
            size = fileSize - offset;
    } else {
        if (offset >= fileSize)
            return nullptr;
        // Comparing with the remaining bytes avoids the overflow that offset + size could give. In
        // a file of 1000 bytes, offset 900 with size 500 is cut to 100.
        if (size == 0 || size >= fileSize - offset)
            size = fileSize - offset;
    }
    // A view must start at a multiple of the granularity. With 65536, offset 70000 and size 100
    // give base 65536, span 4464 + 100 = 4564, and a returned pointer 4464 bytes into the view.
    uint64_t base = offset - offset % granularity;
    uint64_t span = offset - base + size;
    if (size == 0 || size > UINT32_MAX || span > SIZE_MAX)
        return nullptr;
    uint64_t end = offset + size;
    mapping = CreateFileMappingW(file, nullptr, writable ? PAGE_READWRITE : PAGE_READONLY, DWORD(end >> 32),
                                 DWORD(end), nullptr);
    // This call reports failure with null, unlike CreateFileW, so the value is changed to the
    // marker that Unmap tests.
    if (mapping == nullptr) {
        mapping = INVALID_HANDLE_VALUE;
        return nullptr;
    }
    void* start = MapViewOfFile(mapping, writable ? FILE_MAP_WRITE | FILE_MAP_READ : FILE_MAP_READ, DWORD(base >> 32),
                                DWORD(base), size_t(span));
    if (start == nullptr) {
        CloseHandle(mapping);
        mapping = INVALID_HANDLE_VALUE;
        return nullptr;
    }
    // Mapping past the end grew the file.
    if (end > fileSize)
        fileSize = end;
    view = static_cast<uint8_t*>(start) + (offset - base);
    viewOffset = offset;
    viewSize = uint32_t(size);
    return view;
}

void MappedFile::Unmap()
{
    // The system wants the address it returned, so the lead-in is taken off again: 70000 % 65536 =
    // 4464 bytes. This must happen before viewOffset is cleared.
    if (view != nullptr)
        UnmapViewOfFile(view - (viewOffset % granularity));
    if (mapping != INVALID_HANDLE_VALUE)
        CloseHandle(mapping);
    mapping = INVALID_HANDLE_VALUE;
    view = nullptr;
    viewOffset = 0;
    viewSize = 0;
}

bool MappedFile::Flush()
{
    if (view == nullptr)
        return false;
    uint8_t* start = view - (viewOffset % granularity);
    bool ok = FlushViewOfFile(start, size_t(viewOffset % granularity) + viewSize) != 0;
    // FlushViewOfFile only hands the pages to the system; the second call waits for the disk and
    // needs write access. It comes first in the expression so that it runs even if the view flush
    // failed.
    if (writable)
        ok = FlushFileBuffers(file) != 0 && ok;
    return ok;
}

void MappedFile::Close()
{
    Unmap();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    fileSize = 0;
    writable = 0;
}
