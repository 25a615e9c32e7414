#include "platform/win32/FileApi.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/win32/FileObject.h"
#include "platform/win32/HostPath.h"

namespace {

BOOL FailWithErrno()
{
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
}

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

DWORD AttributesOf(const struct stat64& st)
{
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// A missing parent folder is "path not found" on Windows, a missing last component "file not found".
DWORD MissingPathError(const std::string& hostPath)
{
    size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return ERROR_FILE_NOT_FOUND;
    struct stat64 st;
    std::string parent = hostPath.substr(0, slash);
    return stat64(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

BOOL FailForPath(const std::string& hostPath)
{
    if (errno == ENOENT)
        return Fail(MissingPathError(hostPath));
    return FailWithErrno();
}

// Whole transfers: the host may hand over less than asked at a time.
ssize_t ReadFully(int fd, void* buffer, size_t n, int64_t offset)
{
    size_t done = 0;
    while (done < n) {
        ssize_t got = offset < 0 ? read(fd, static_cast<char*>(buffer) + done, n - done)
                                 : pread64(fd, static_cast<char*>(buffer) + done, n - done, offset + done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

ssize_t WriteFully(int fd, const void* buffer, size_t n, int64_t offset)
{
    size_t done = 0;
    while (done < n) {
        ssize_t put = offset < 0 ? write(fd, static_cast<const char*>(buffer) + done, n - done)
                                 : pwrite64(fd, static_cast<const char*>(buffer) + done, n - done, offset + done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += size_t(put);
    }
    return ssize_t(done);
}

int64_t RequestOffset(const OVERLAPPED* request)
{
    return int64_t((uint64_t(request->OffsetHigh) << 32) | request->Offset);
}

// Shared by ReadFile and WriteFile: the transfer itself is the only difference.
template <typename Transfer>
BOOL TransferRequest(HANDLE file, DWORD n, DWORD* done, OVERLAPPED* request, DWORD neededAccess, Transfer transfer)
{
    if (done != nullptr)
        *done = 0;
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if ((object->access & neededAccess) == 0)
        return Fail(ERROR_ACCESS_DENIED);
    if (object->overlapped && request == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    int64_t offset = request != nullptr ? RequestOffset(request) : -1;
    ssize_t moved = transfer(object->fd, offset);
    if (moved < 0) {
        DWORD error = Win32ErrorFromErrno(errno);
        if (request != nullptr) {
            request->Internal = error;
            request->InternalHigh = 0;
        }
        return Fail(error);
    }
    if (request != nullptr) {
        request->Internal = 0;
        request->InternalHigh = uintptr_t(moved);
        // A synchronous handle given a request also moves its file pointer past the transfer.
        if (!object->overlapped)
            lseek64(object->fd, offset + moved, SEEK_SET);
    }
    if (done != nullptr)
        *done = DWORD(moved);
    return TRUE;
}

bool IsDirectory(const std::string& hostPath)
{
    struct stat64 st;
    return stat64(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A free name beside target for writing a replacement before it is renamed into place.
int CreateSibling(const std::string& target, std::string& siblingPath)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = target + ".~" + std::to_string(getpid()) + "." + std::to_string(__atomic_add_fetch(&counter, 1, __ATOMIC_RELAXED));
        int fd = open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

FILETIME FileTimeFromUnix(int64_t seconds, int64_t nanoseconds)
{
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
    uint64_t ticks = uint64_t((seconds + kSecondsFrom1601To1970) * 10000000LL + nanoseconds / 100);
    return FILETIME{DWORD(ticks), DWORD(ticks >> 32)};
}

HANDLE CreateFileW(const WCHAR* fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile)
{
    int flags = O_CLOEXEC;
    bool wantRead = (desiredAccess & GENERIC_READ) != 0;
    bool wantWrite = (desiredAccess & GENERIC_WRITE) != 0;
    if (wantRead && wantWrite)
        flags |= O_RDWR;
    else if (wantWrite)
        flags |= O_WRONLY;
    else if (wantRead)
        flags |= O_RDONLY;
    else {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    switch (creationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!wantWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string path = HostPathFor(fileName);
    // Opening a folder would succeed on the host; Windows refuses it as a file, and so do we. Checked
    // before the open so that O_TRUNC never meets it.
    if (IsDirectory(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    int fd = open(path.c_str(), flags | O_LARGEFILE, 0666);
    if (fd < 0) {
        FailForPath(path);
        return INVALID_HANDLE_VALUE;
    }
    auto* object = new FileObject;
    object->fd = fd;
    object->access = desiredAccess & (GENERIC_READ | GENERIC_WRITE);
    object->overlapped = (flagsAndAttributes & FILE_FLAG_OVERLAPPED) != 0;
    SetLastError(ERROR_SUCCESS);
    return ToHandle(object);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped)
{
    return TransferRequest(file, bytesToRead, bytesRead, overlapped, GENERIC_READ,
                     [&](int fd, int64_t offset) { return ReadFully(fd, buffer, bytesToRead, offset); });
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped)
{
    return TransferRequest(file, bytesToWrite, bytesWritten, overlapped, GENERIC_WRITE,
                     [&](int fd, int64_t offset) { return WriteFully(fd, buffer, bytesToWrite, offset); });
}

BOOL GetOverlappedResult(HANDLE file, OVERLAPPED* overlapped, DWORD* bytesTransferred, BOOL wait)
{
    if (FromHandle<FileObject>(file) == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if (overlapped == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    if (!HasOverlappedIoCompleted(overlapped))
        return Fail(ERROR_IO_INCOMPLETE);
    if (bytesTransferred != nullptr)
        *bytesTransferred = DWORD(overlapped->InternalHigh);
    if (overlapped->Internal != 0)
        return Fail(DWORD(overlapped->Internal));
    return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD moveMethod)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if (moveMethod > FILE_END)
        return Fail(ERROR_INVALID_PARAMETER);
    int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    // Windows refuses a target before the start; so does lseek, with a different code.
    off64_t base = 0;
    if (whence != SEEK_SET) {
        struct stat64 st;
        base = whence == SEEK_CUR ? lseek64(object->fd, 0, SEEK_CUR) : (fstat64(object->fd, &st) == 0 ? st.st_size : -1);
        if (base < 0)
            return FailWithErrno();
    }
    if (distance.QuadPart < 0 && base + distance.QuadPart < 0)
        return Fail(ERROR_NEGATIVE_SEEK);
    off64_t position = lseek64(object->fd, base + distance.QuadPart, SEEK_SET);
    if (position < 0)
        return FailWithErrno();
    if (newPosition != nullptr)
        newPosition->QuadPart = position;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    struct stat64 st;
    if (fstat64(object->fd, &st) != 0)
        return FailWithErrno();
    size->QuadPart = st.st_size;
    return TRUE;
}

BOOL SetEndOfFile(HANDLE file)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if ((object->access & GENERIC_WRITE) == 0)
        return Fail(ERROR_ACCESS_DENIED);
    off64_t position = lseek64(object->fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate64(object->fd, position) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if ((object->access & GENERIC_WRITE) == 0)
        return Fail(ERROR_ACCESS_DENIED);
    if (fsync(object->fd) != 0)
        return FailWithErrno();
    return TRUE;
}

BOOL GetFileTime(HANDLE file, FILETIME* creationTime, FILETIME* lastAccessTime, FILETIME* lastWriteTime)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    struct stat64 st;
    if (fstat64(object->fd, &st) != 0)
        return FailWithErrno();
    if (creationTime != nullptr)
        *creationTime = FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    if (lastAccessTime != nullptr)
        *lastAccessTime = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    if (lastWriteTime != nullptr)
        *lastWriteTime = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return TRUE;
}

BOOL CreateDirectoryW(const WCHAR* path, void* securityAttributes)
{
    std::string hostPath = HostPathFor(path);
    if (mkdir(hostPath.c_str(), 0777) != 0) {
        if (errno == EEXIST)
            return Fail(ERROR_ALREADY_EXISTS);
        if (errno == ENOENT)
            return Fail(ERROR_PATH_NOT_FOUND);
        return FailWithErrno();
    }
    return TRUE;
}

DWORD GetFileAttributesW(const WCHAR* path)
{
    std::string hostPath = HostPathFor(path);
    struct stat64 st;
    if (stat64(hostPath.c_str(), &st) != 0) {
        FailForPath(hostPath);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(st);
}

BOOL GetFileAttributesExW(const WCHAR* path, GET_FILEEX_INFO_LEVELS level, void* information)
{
    if (level != GetFileExInfoStandard || information == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string hostPath = HostPathFor(path);
    struct stat64 st;
    if (stat64(hostPath.c_str(), &st) != 0)
        return FailForPath(hostPath);
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(information);
    data->dwFileAttributes = AttributesOf(st);
    data->ftCreationTime = FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    data->ftLastAccessTime = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    data->ftLastWriteTime = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
    data->nFileSizeHigh = DWORD(size >> 32);
    data->nFileSizeLow = DWORD(size);
    return TRUE;
}

BOOL DeleteFileW(const WCHAR* path)
{
    std::string hostPath = HostPathFor(path);
    if (IsDirectory(hostPath))
        return Fail(ERROR_ACCESS_DENIED);
    if (unlink(hostPath.c_str()) != 0)
        return FailForPath(hostPath);
    return TRUE;
}

BOOL MoveFileExW(const WCHAR* from, const WCHAR* to, DWORD flags)
{
    std::string source = HostPathFor(from);
    std::string target = HostPathFor(to);
    struct stat64 st;
    if (lstat64(source.c_str(), &st) != 0)
        return FailForPath(source);
    if ((flags & MOVEFILE_REPLACE_EXISTING) != 0) {
        if (IsDirectory(target))
            return Fail(ERROR_ACCESS_DENIED);
        if (rename(source.c_str(), target.c_str()) != 0)
            return FailForPath(target);
        return TRUE;
    }
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return TRUE;
    if (errno == EEXIST)
        return Fail(ERROR_ALREADY_EXISTS);
    if (errno != EINVAL && errno != ENOSYS)
        return FailForPath(target);
    // A file system without the no-replace rename: check, then rename.
    if (lstat64(target.c_str(), &st) == 0)
        return Fail(ERROR_ALREADY_EXISTS);
    if (rename(source.c_str(), target.c_str()) != 0)
        return FailForPath(target);
    return TRUE;
}

BOOL MoveFileW(const WCHAR* from, const WCHAR* to)
{
    return MoveFileExW(from, to, 0);
}

BOOL CopyFileW(const WCHAR* from, const WCHAR* to, BOOL failIfExists)
{
    std::string source = HostPathFor(from);
    std::string target = HostPathFor(to);
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_LARGEFILE);
    if (in < 0)
        return FailForPath(source);
    struct stat64 st;
    if (fstat64(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(in);
        return Fail(ERROR_ACCESS_DENIED);
    }
    struct stat64 targetStat;
    if (stat64(target.c_str(), &targetStat) == 0) {
        if (failIfExists || S_ISDIR(targetStat.st_mode)) {
            close(in);
            return Fail(failIfExists ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        }
    }
    std::string sibling;
    int out = CreateSibling(target, sibling);
    if (out < 0) {
        int error = errno;
        close(in);
        errno = error;
        return FailForPath(target);
    }
    std::vector<char> block(65536);
    bool ok = true;
    for (;;) {
        ssize_t got = ReadFully(in, block.data(), block.size(), -1);
        if (got < 0 || (got > 0 && WriteFully(out, block.data(), size_t(got), -1) != got)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
    }
    int error = errno;
    fchmod(out, st.st_mode & 07777);
    if (ok && fsync(out) != 0) {
        ok = false;
        error = errno;
    }
    close(in);
    close(out);
    if (ok && rename(sibling.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(sibling.c_str());
        SetLastError(Win32ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

BOOL SetCurrentDirectoryW(const WCHAR* path)
{
    std::string hostPath = HostPathFor(path);
    if (chdir(hostPath.c_str()) != 0)
        return FailForPath(hostPath);
    return TRUE;
}

DWORD GetCurrentDirectoryW(DWORD size, WCHAR* buffer)
{
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) {
        FailWithErrno();
        return 0;
    }
    std::u16string path = WindowsPathFromHost(cwd);
    free(cwd);
    return CopyToWideBuffer(path, buffer, size);
}

DWORD GetTempPathW(DWORD size, WCHAR* buffer)
{
    const char* folder = getenv("TMPDIR");
    std::string path = folder != nullptr && folder[0] != 0 ? folder : "/tmp";
    if (path.back() != '/')
        path += '/';
    return CopyToWideBuffer(WindowsPathFromHost(path), buffer, size);
}

DWORD GetModuleFileNameW(HANDLE module, WCHAR* buffer, DWORD size)
{
    if (module != nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::vector<char> link(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", link.data(), PATH_MAX);
    if (n < 0) {
        FailWithErrno();
        return 0;
    }
    std::u16string path = WindowsPathFromHost(std::string(link.data(), size_t(n)));
    if (size == 0 || buffer == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= size) {
        path.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return DWORD(path.size());
}
