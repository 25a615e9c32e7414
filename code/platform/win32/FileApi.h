#pragma once
// The Win32 file calls the engine makes, over POSIX. Paths are Windows-form UTF-16 and go through
// HostPathFor (HostPath.h): '\' separators, no letter case on a miss. Share modes and security
// attributes are accepted and not applied: the host does not lock files against each other.
#include "platform/win32/KernelHandle.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

// Creation rules of CreateFileW.
constexpr DWORD CREATE_NEW = 1;        // fails when the file exists
constexpr DWORD CREATE_ALWAYS = 2;     // creates, or empties an existing file
constexpr DWORD OPEN_EXISTING = 3;     // fails when the file is missing
constexpr DWORD OPEN_ALWAYS = 4;       // opens, or creates a missing file
constexpr DWORD TRUNCATE_EXISTING = 5; // empties an existing file; needs GENERIC_WRITE

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000u;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

// The request record of overlapped access. Internal holds the status (STATUS_PENDING while the request
// runs), InternalHigh the bytes transferred; Offset and OffsetHigh give the file position of the request.
constexpr uintptr_t STATUS_PENDING = 0x103;
struct OVERLAPPED {
    uintptr_t Internal;
    uintptr_t InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
};

inline bool HasOverlappedIoCompleted(const OVERLAPPED* request)
{
    return request->Internal != STATUS_PENDING;
}

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };

// A directory cannot be opened as a file; access 0 fails too.
HANDLE CreateFileW(const WCHAR* fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Transfer at the file pointer, or at the request's offset when one is given (required for a handle
// opened with FILE_FLAG_OVERLAPPED). A read at or past the end succeeds with 0 bytes. Requests complete
// before the call returns: the request's status is final and its count is in InternalHigh.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               OVERLAPPED* overlapped);
BOOL GetOverlappedResult(HANDLE file, OVERLAPPED* overlapped, DWORD* bytesTransferred, BOOL wait);

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD moveMethod);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
// The file pointer becomes the end of the file.
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, FILETIME* creationTime, FILETIME* lastAccessTime, FILETIME* lastWriteTime);

BOOL CreateDirectoryW(const WCHAR* path, void* securityAttributes);
DWORD GetFileAttributesW(const WCHAR* path);
BOOL GetFileAttributesExW(const WCHAR* path, GET_FILEEX_INFO_LEVELS level, void* information);
BOOL DeleteFileW(const WCHAR* path);
// Never replaces an existing target.
BOOL MoveFileW(const WCHAR* from, const WCHAR* to);
BOOL MoveFileExW(const WCHAR* from, const WCHAR* to, DWORD flags);
// The copy is written beside the target and renamed over it, so a failed copy leaves the target as it
// was.
BOOL CopyFileW(const WCHAR* from, const WCHAR* to, BOOL failIfExists);

// The buffer calls below follow the Win32 rule: the length without terminator when the text fits, else
// the size needed with the terminator and nothing written. Folders come in Windows form ('\').
BOOL SetCurrentDirectoryW(const WCHAR* path);
DWORD GetCurrentDirectoryW(DWORD size, WCHAR* buffer);
// $TMPDIR, else /tmp, ending with '\'.
DWORD GetTempPathW(DWORD size, WCHAR* buffer);
// The program file (module must be null). When the buffer is too small the path is cut to size - 1 units
// and terminated, the result is size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HANDLE module, WCHAR* buffer, DWORD size);

// A Windows file time from a POSIX time.
FILETIME FileTimeFromUnix(int64_t seconds, int64_t nanoseconds);
