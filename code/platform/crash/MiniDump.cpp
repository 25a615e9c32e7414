/*
 * Connects the crash report to file handles. MiniDumpWriteDump finds the descriptor behind a
 * handle and lets WriteCrashReport fill it. The reserved file is a FileObject made ahead of time,
 * whose descriptor is opened and closed later without creating another object.
 */
#include "platform/crash/MiniDump.h"

#include <fcntl.h>
#include <unistd.h>

#include <new>

#include "platform/win32/FileApi.h"
#include "platform/win32/FileObject.h"

BOOL MiniDumpWriteDump(HANDLE, DWORD, HANDLE file, MINIDUMP_TYPE, const MINIDUMP_EXCEPTION_INFORMATION* exceptionParam,
                       const void*, const void*)
{
    FileObject* object = FromHandle<FileObject>(file);
    // A descriptor below 0 means that no file is open behind the handle.
    if (object == nullptr || object->fd < 0 || !(object->access & GENERIC_WRITE))
        return FALSE;
    const EXCEPTION_POINTERS* exception = exceptionParam ? exceptionParam->ExceptionPointers : nullptr;
    return WriteCrashReport(object->fd, exception, nullptr) ? TRUE : FALSE;
}

HANDLE ReserveCrashDumpFile()
{
    auto* object = new (std::nothrow) FileObject();
    if (object == nullptr)
        return nullptr;
    // Set at reservation because MiniDumpWriteDump refuses an object without write access, and
    // OpenCrashDumpFile changes only the descriptor.
    object->access = GENERIC_READ | GENERIC_WRITE;
    if (!KeepKernelObjectResident(object)) {
        CloseHandle(ToHandle(object));
        return nullptr;
    }
    return ToHandle(object);
}

BOOL OpenCrashDumpFile(HANDLE reserved, const char* hostPath)
{
    FileObject* object = FromHandle<FileObject>(reserved);
    if (object == nullptr || hostPath == nullptr)
        return FALSE;
    // Opening again replaces the earlier file, whose descriptor would otherwise leak.
    if (object->fd >= 0)
        close(object->fd);
    object->fd = open(hostPath, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return object->fd >= 0 ? TRUE : FALSE;
}

void CloseCrashDumpFile(HANDLE reserved)
{
    FileObject* object = FromHandle<FileObject>(reserved);
    if (object != nullptr && object->fd >= 0) {
        close(object->fd);
        // Makes a second close do nothing, so it cannot hit a descriptor number that has since
        // been reused.
        object->fd = -1;
    }
}
