/*
 * Turns file handles into mapping objects, and mapping objects into mmap views. Creating a mapping
 * settles its size, grows the file if needed and takes a descriptor of its own. Mapping a view
 * checks the range against that size, calls mmap and records address and length in one
 * process-wide table. Unmapping and flushing are given only an address, so they depend on that
 * table, whose lock guards each lookup and change.
 */
#include "platform/win32/FileMapping.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/FileObject.h"
#include "platform/win32/SystemInfo.h"

namespace {

struct MappingObject : KernelObject {
    int fd = -1;
    bool writable = false;
    uint64_t size = 0;

    ~MappingObject() override
    {
        if (fd >= 0)
            close(fd);
    }
};

// Live views by base address, for unmapping by address alone.
struct Views {
    std::mutex lock;
    std::map<uintptr_t, size_t> lengths;
};

// Allocated once and never destroyed, so views can still be unmapped while static objects are torn
// down at exit.
Views& TheViews()
{
    static Views* views = new Views;
    return *views;
}

} // namespace

HANDLE CreateFileMappingW(HANDLE file, void* securityAttributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, const WCHAR* name)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    bool writable = protect == PAGE_READWRITE;
    // Both protections need GENERIC_READ, since a writable view is readable too; PAGE_READWRITE
    // needs GENERIC_WRITE on top of it.
    if ((protect != PAGE_READONLY && !writable) || (writable && (object->access & GENERIC_WRITE) == 0) ||
        (object->access & GENERIC_READ) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    struct stat64 st;
    if (fstat64(object->fd, &st) != 0) {
        SetLastError(Win32ErrorFromErrno(errno));
        return nullptr;
    }
    uint64_t size = (uint64_t(maximumSizeHigh) << 32) | maximumSizeLow;
    if (size == 0)
        size = uint64_t(st.st_size);
    if (size == 0) {
        SetLastError(ERROR_FILE_INVALID);
        return nullptr;
    }
    if (size > uint64_t(st.st_size)) {
        if (!writable) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        // The file has to grow before a view exists: touching a mapped page that lies wholly past
        // the end of the file raises SIGBUS.
        if (ftruncate64(object->fd, off64_t(size)) != 0) {
            SetLastError(Win32ErrorFromErrno(errno));
            return nullptr;
        }
    }
    // The duplicate lets the mapping outlive the file handle, whose object closes its own
    // descriptor.
    int fd = dup(object->fd);
    if (fd < 0) {
        SetLastError(Win32ErrorFromErrno(errno));
        return nullptr;
    }
    auto* mapping = new MappingObject;
    mapping->fd = fd;
    mapping->writable = writable;
    mapping->size = size;
    return ToHandle(mapping);
}

void* MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, size_t bytes)
{
    MappingObject* object = FromHandle<MappingObject>(mapping);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    bool write = (desiredAccess & FILE_MAP_WRITE) != 0;
    if (write && !object->writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    uint64_t offset = (uint64_t(offsetHigh) << 32) | offsetLow;
    if (offset % info.dwAllocationGranularity != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    // The offset is tested first so that size - offset cannot wrap. With size 0x30000 and offset
    // 0x20000, bytes may be at most 0x10000, and 0 selects exactly that.
    if (offset >= object->size || (bytes != 0 && bytes > object->size - offset)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    uint64_t length = bytes != 0 ? bytes : object->size - offset;
    if (length > SIZE_MAX) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The view does not depend on the descriptor once mmap returns, so the mapping handle may be
    // closed while views of it are in use.
    void* view = mmap64(nullptr, size_t(length), write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                        object->fd, off64_t(offset));
    if (view == MAP_FAILED) {
        SetLastError(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : Win32ErrorFromErrno(errno));
        return nullptr;
    }
    Views& views = TheViews();
    std::lock_guard<std::mutex> hold(views.lock);
    views.lengths[uintptr_t(view)] = size_t(length);
    return view;
}

BOOL UnmapViewOfFile(const void* base)
{
    Views& views = TheViews();
    size_t length;
    {
        std::lock_guard<std::mutex> hold(views.lock);
        auto found = views.lengths.find(uintptr_t(base));
        if (found == views.lengths.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        length = found->second;
        // Erased before munmap: once the range is free, another thread's mmap may get the same
        // address, and a later erase would drop that new view's entry.
        views.lengths.erase(found);
    }
    munmap(const_cast<void*>(base), length);
    return TRUE;
}

BOOL FlushViewOfFile(const void* address, size_t bytes)
{
    Views& views = TheViews();
    uintptr_t base;
    size_t length;
    {
        std::lock_guard<std::mutex> hold(views.lock);
        // Finds the first view that starts above address, so the one before it is the only view
        // that can hold address. At begin() there is no such view.
        auto found = views.lengths.upper_bound(uintptr_t(address));
        if (found == views.lengths.begin()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        --found;
        base = found->first;
        length = found->second;
    }
    uintptr_t start = uintptr_t(address);
    if (start >= base + length) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    size_t rest = base + length - start;
    size_t n = bytes == 0 || bytes > rest ? rest : bytes;
    uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // msync wants a page-aligned start, and base is aligned because mmap chose it. With 4096-byte
    // pages, address base + 5000 and bytes 100, the start moves back 904 to base + 4096 and the
    // length becomes 1004, which still ends at the requested byte.
    uintptr_t alignedStart = start - (start - base) % page;
    if (msync(reinterpret_cast<void*>(alignedStart), start + n - alignedStart, MS_SYNC) != 0) {
        SetLastError(Win32ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}
