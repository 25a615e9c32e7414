#include "platform/crash/MiniDump.h"

#include "platform/win32/FileObject.h"
#include "platform/win32/FileApi.h"

BOOL MiniDumpWriteDump(HANDLE, DWORD, HANDLE file, MINIDUMP_TYPE, const MINIDUMP_EXCEPTION_INFORMATION* exceptionParam,
                       const void*, const void*)
{
    FileObject* object = FromHandle<FileObject>(file);
    if (object == nullptr || object->fd < 0 || !(object->access & GENERIC_WRITE))
        return FALSE;
    const EXCEPTION_POINTERS* exception = exceptionParam ? exceptionParam->ExceptionPointers : nullptr;
    return WriteCrashReport(object->fd, exception, nullptr) ? TRUE : FALSE;
}
