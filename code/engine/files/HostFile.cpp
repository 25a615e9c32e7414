/*
 * Reads and writes host files through Win32 handles, and turns an open that both creates and
 * truncates into a write to a side file. Open picks between working on the target and on a side
 * file; afterwards Read and Write both go through Transfer, which works at the system file pointer
 * or, in overlapped mode, at the position field. A failed write or flush sets writeFailed, and
 * Close uses it to choose between renaming the side file over the target and deleting it. The fate
 * of a replacement is therefore settled in Close, which the destructor and a further Open also
 * run.
 */
#include "engine/files/HostFile.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Utf.h"
#include "platform/win32/FileApi.h"

namespace {

// Two paths are needed at once while a replacement is set up, so they are converted into buffers of
// their own rather than the per-thread one.
struct WidePath {
    char16_t units[1024];
    bool ok;

    explicit WidePath(const String& path)
    {
        uint32_t needed = Utf8ToWide(path.CStr(), int32_t(path.Length()), nullptr, 0);
        ok = needed <= 1024;
        if (ok)
            Utf8ToWide(path.CStr(), int32_t(path.Length()), units, 1024);
        else
            units[0] = 0;
    }
};

// Reading wins over the write flags and ignores disposition, so a read open never creates or
// truncates a file.
HANDLE OpenHandle(const char16_t* path, uint32_t flags, DWORD disposition)
{
    DWORD attributes = FILE_ATTRIBUTE_NORMAL | ((flags & kOpenOverlapped) ? FILE_FLAG_OVERLAPPED : 0);
    if (flags & kOpenRead)
        return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           attributes, nullptr);
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, attributes, nullptr);
}

// With flags 2, 4 and 8 this is true; 2 and 4, or 2 and 8, work on the target in place, and adding
// 1 makes the open a plain read.
bool ReplacesWholeFile(uint32_t flags)
{
    return (flags & kOpenRead) == 0 && (flags & (kOpenWrite | kOpenCreate | kOpenTruncate)) ==
                                           (kOpenWrite | kOpenCreate | kOpenTruncate);
}

std::atomic<uint32_t> replacementCounter{0};

// Differs between processes, so that a replacement left behind by one that stopped half-way does not
// stand in the way of the next run's names.
uint32_t ProcessStamp()
{
    static const uint32_t stamp = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() / 1000);
    return stamp;
}

} // namespace

// MappedFile::Open uses this rule too. There 4 and 8 together empty the target at once, because
// only HostFile::Open diverts that combination to a side file.
DWORD HostCreationRule(uint32_t flags)
{
    bool create = (flags & kOpenCreate) != 0;
    bool truncate = (flags & kOpenTruncate) != 0;
    if (create && truncate)
        return CREATE_ALWAYS;
    if (create)
        return OPEN_ALWAYS;
    if (truncate)
        return TRUNCATE_EXISTING;
    return OPEN_EXISTING;
}

HostFile::HostFile() : handle(INVALID_HANDLE_VALUE)
{
}

HostFile::~HostFile()
{
    Close();
}

bool HostFile::Open(const String& path, uint32_t flags)
{
    // Must come before any field changes: replacement and name still describe the previous file,
    // whose side file may be renamed into place here.
    Close();
    if ((flags & (kOpenRead | kOpenWrite)) == 0)
        return false;
    if (!ReplacesWholeFile(flags)) {
        handle = OpenHandle(Utf8ToWideTemp(path.CStr()), flags, HostCreationRule(flags));
        if (handle == INVALID_HANDLE_VALUE)
            return false;
    } else {
        // The target is opened without truncating it: this checks that it can be written (folder there,
        // not a folder itself) and takes the name when the file is new.
        WidePath target(path);
        if (!target.ok)
            return false;
        HANDLE probe = OpenHandle(target.units, flags, OPEN_ALWAYS);
        if (probe == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(probe);
        for (int attempt = 0; attempt < 16 && handle == INVALID_HANDLE_VALUE; ++attempt) {
            // The counter separates files within a process, the stamp separates runs. With stamp
            // 0x1234 and the counter at 0, "a.txt" gives "a.txt.~000012341.new". The side file
            // sits in the target's folder, so the final rename stays on one volume.
            replacement = String::Format("%s.~%08x%u.new", path.CStr(), unsigned(ProcessStamp()),
                                         unsigned(replacementCounter.fetch_add(1) + 1));
            WidePath fresh(replacement);
            if (!fresh.ok || replacement.IsEmpty())
                break;
            handle = OpenHandle(fresh.units, flags, CREATE_NEW);
            // Only a name that is already taken is worth another try, as the next counter value
            // gives a new one; other errors end the loop.
            if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        if (handle == INVALID_HANDLE_VALUE) {
            replacement = String();
            return false;
        }
        writeFailed = false;
    }
    // Close needs name as the target of the rename, and Clone reopens it. Both fields outlive
    // Close.
    name = path;
    openFlags = flags;
    position = 0;
    return true;
}

bool HostFile::IsOpen()
{
    return handle != INVALID_HANDLE_VALUE;
}

void HostFile::Close()
{
    if (handle == INVALID_HANDLE_VALUE)
        return;
    if (replacement.IsEmpty()) {
        CloseHandle(handle);
    } else {
        // Flushing comes before the rename, so that the target's name does not pass to data still
        // waiting in the system cache. After a failed write the flush is skipped, as the side file
        // is going to be deleted anyway.
        bool keep = !writeFailed && FlushFileBuffers(handle);
        CloseHandle(handle);
        // The ok flags need no test here: Open converted the same two strings and gave up if
        // either did not fit.
        WidePath fresh(replacement);
        WidePath target(name);
        if (!keep || !MoveFileExW(fresh.units, target.units, MOVEFILE_REPLACE_EXISTING))
            DeleteFileW(fresh.units);
        replacement = String();
    }
    handle = INVALID_HANDLE_VALUE;
    position = 0;
}

// Gives the bytes moved, or 0 on an error, so a read result of 0 may mean the end of the file or a
// failure.
uint32_t HostFile::Transfer(void* data, uint32_t count, bool write)
{
    if (count == 0 || handle == INVALID_HANDLE_VALUE)
        return 0;
    DWORD done = 0;
    if (!Overlapped()) {
        BOOL ok = write ? WriteFile(handle, data, count, &done, nullptr) : ReadFile(handle, data, count, &done, nullptr);
        return ok ? done : 0;
    }
    // An overlapped request carries its own offset in two halves: position 0x100000010 becomes
    // Offset 0x10 and OffsetHigh 1. The system pointer plays no part, so position is advanced by
    // hand below.
    OVERLAPPED request = {};
    request.Offset = DWORD(position);
    request.OffsetHigh = DWORD(position >> 32);
    BOOL ok = write ? WriteFile(handle, data, count, nullptr, &request) : ReadFile(handle, data, count, nullptr, &request);
    if (!ok && GetLastError() != ERROR_IO_PENDING)
        return 0;
    // The host completes requests before returning, so this wait ends at once; a scheduler that runs
    // other work meanwhile would take the place of the plain thread yield.
    while (!HasOverlappedIoCompleted(&request))
        std::this_thread::yield();
    if (!GetOverlappedResult(handle, &request, &done, FALSE))
        return 0;
    position += done;
    return done;
}

uint32_t HostFile::Read(void* destination, uint32_t count)
{
    return Transfer(destination, count, false);
}

uint32_t HostFile::Write(const void* source, uint32_t count)
{
    uint32_t done = Transfer(const_cast<void*>(source), count, true);
    // A short count is a failure too: 60 bytes written of 100 asked sets the mark. Later writes
    // that succeed do not clear it; only the next replacing open does.
    if (done != count && handle != INVALID_HANDLE_VALUE)
        writeFailed = true;
    return done;
}

bool HostFile::Flush()
{
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (FlushFileBuffers(handle))
        return true;
    writeFailed = true;
    return false;
}

uint64_t HostFile::Tell()
{
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    if (Overlapped())
        return position;
    LARGE_INTEGER zero = {};
    LARGE_INTEGER now = {};
    return SetFilePointerEx(handle, zero, &now, FILE_CURRENT) ? uint64_t(now.QuadPart) : 0;
}

uint64_t HostFile::Seek(int64_t offset, uint32_t origin)
{
    if (handle == INVALID_HANDLE_VALUE || origin > SeekEnd)
        return 0;
    if (Overlapped()) {
        // From position 10, an offset of -4 from the current place gives 6, while -11 gives all
        // ones and leaves position at 10. A target past the end is accepted.
        int64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? int64_t(position) : int64_t(GetLength());
        if (base + offset < 0)
            return kFileError64;
        position = uint64_t(base + offset);
        return position;
    }
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER now = {};
    // origin is handed on as it is, so the Seek constants must keep the values of FILE_BEGIN,
    // FILE_CURRENT and FILE_END.
    if (!SetFilePointerEx(handle, distance, &now, origin))
        return kFileError64;
    return uint64_t(now.QuadPart);
}

uint64_t HostFile::GetLength()
{
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER zero = {};
    LARGE_INTEGER remembered = {};
    LARGE_INTEGER end = {};
    // The length is found by moving the system pointer to the end, so its place is noted first and
    // restored after; otherwise the next plain Read or Write would continue at the end.
    if (!SetFilePointerEx(handle, zero, &remembered, FILE_CURRENT))
        return 0;
    bool ok = SetFilePointerEx(handle, zero, &end, FILE_END);
    SetFilePointerEx(handle, remembered, nullptr, FILE_BEGIN);
    return ok ? uint64_t(end.QuadPart) : 0;
}

bool HostFile::IsEof()
{
    // A closed file counts as at its end, since both calls then give 0.
    return Tell() >= GetLength();
}

bool HostFile::Truncate()
{
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (Overlapped()) {
        // The system pointer is not this file's position in overlapped mode.
        LARGE_INTEGER at;
        at.QuadPart = int64_t(position);
        if (!SetFilePointerEx(handle, at, nullptr, FILE_BEGIN))
            return false;
    }
    // The file ends at the current place, which may also lie past the old end and so lengthen it.
    return SetEndOfFile(handle) != 0;
}

RefPtr<File> HostFile::Clone()
{
    // The copy is a separate open by name with the same flags, starting at position 0 rather than
    // at this file's place. It works after Close as well, since name is kept.
    if (name.IsEmpty())
        return RefPtr<File>();
    RefPtr<HostFile> clone(new HostFile);
    if (!clone->Open(name, openFlags))
        return RefPtr<File>();
    return RefPtr<File>(clone.Get());
}

uint64_t HostFile::GetWriteTime()
{
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    FILETIME written;
    if (!GetFileTime(handle, nullptr, nullptr, &written))
        return 0;
    return (uint64_t(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}
