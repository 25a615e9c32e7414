#include "engine/app/CrashDump.h"

#include <atomic>
#include <cstdlib>

#include "engine/app/Language.h"
#include "engine/app/ThreadCrashHook.h"
#include "engine/core/Format.h"
#include "engine/core/Utf.h"
#include "engine/files/HostFileSystem.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/SystemStartup.h"
#include "platform/win32/Thread.h"

namespace {

constexpr const char* kDumpFolderName = "ZQ_Application";

std::atomic<MiniDumpWriteDumpFunction> dumpWriter{nullptr};
// Taken by the first crash; an atomic so that two threads faulting together cannot both write.
std::atomic<bool> dumpInProgress{false};
// Made at installation, so the filter need not build the host file system from a fault.
RefPtr<HostFileSystem> hostFiles;
String dumpFolder;

} // namespace

String CrashDumpFileName(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    return String::Format("crash_%04u-%02u-%02u_%02uh%02um.dmp", unsigned(year), unsigned(month), unsigned(day),
                          unsigned(hour), unsigned(minute));
}

String CrashDumpFolder()
{
    HostFileSystem host;
    return host.JoinPath(GetSavedGamesFolder(), String(kDumpFolderName), false);
}

void InstallCrashDumpFilter(MiniDumpWriteDumpFunction writer)
{
    dumpWriter.store(writer);
    if (writer == nullptr)
        return;
    if (!hostFiles)
        hostFiles = new HostFileSystem();
    dumpFolder = CrashDumpFolder();
    PrepareCrashReports();
    SetThreadCrashFilter(CrashDumpFilter);
    SetUnhandledExceptionFilter(CrashDumpFilter);
}

LONG CrashDumpFilter(EXCEPTION_POINTERS* exception)
{
    MiniDumpWriteDumpFunction writer = dumpWriter.load();
    if (writer == nullptr || dumpInProgress.exchange(true))
        return EXCEPTION_CONTINUE_SEARCH;
    // A fault while the dump is written is not caught again.
    SetUnhandledExceptionFilter(nullptr);

    SYSTEMTIME now{};
    GetLocalTime(&now);
    String name = CrashDumpFileName(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
    hostFiles->CreateDirectories(dumpFolder);
    String path = hostFiles->JoinPath(dumpFolder, name, false);
    DebugLog("Writing dumpfile: %s", path.CStr());

    HANDLE file = CreateFileW(Utf8ToWideTemp(path.CStr()), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, FALSE};
        writer(nullptr, 0, file, kCrashDumpType, &information, nullptr, nullptr);
        CloseHandle(file);
    }
    exit(-1);
}
