#include "engine/app/CrashDump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/app/Language.h"
#include "engine/app/ThreadCrashHook.h"
#include "engine/core/Format.h"
#include "engine/core/ServiceCensus.h"
#include "engine/core/Utf.h"
#include "engine/files/HostFileSystem.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/Thread.h"

namespace {

constexpr const char* kDumpFolderName = "ZQ_Application";
// "crash_YYYY-MM-DD_HHhMMm.dmp"
constexpr size_t kNameLength = 27;

std::atomic<MiniDumpWriteDumpFunction> dumpWriter{nullptr};
const CensusEntry g_census("CrashDumpWriter", [] { return dumpWriter.load() != nullptr; });
// Taken by the first crash; an atomic so that two threads faulting together cannot both write.
std::atomic<bool> dumpInProgress{false};

// Made at installation. The path holds the folder's host path and a '/', then room for the file name
// from nameOffset on; the filter fills the name in.
HANDLE dumpFile = nullptr;
char dumpPath[4096];
size_t nameOffset = 0;
long utcOffsetSeconds = 0;

struct CivilTime {
    uint32_t year, month, day, hour, minute;
};

// The calendar date of a count of days since 1970-01-01 (proleptic Gregorian), by arithmetic alone.
CivilTime CivilFromSeconds(int64_t seconds)
{
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CivilTime{uint32_t(year), uint32_t(month), uint32_t(day), uint32_t(rest / 3600),
                     uint32_t(rest % 3600 / 60)};
}

void PutDigits(char* out, uint32_t value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// Writes the kNameLength characters and a terminator; no allocation, so the filter uses it too.
void FormatName(char* out, const CivilTime& time)
{
    memcpy(out, "crash_0000-00-00_00h00m.dmp", kNameLength + 1);
    PutDigits(out + 6, time.year, 4);
    PutDigits(out + 11, time.month, 2);
    PutDigits(out + 14, time.day, 2);
    PutDigits(out + 17, time.hour, 2);
    PutDigits(out + 20, time.minute, 2);
}

long LocalUtcOffsetSeconds()
{
    const time_t now = time(nullptr);
    tm local{};
    return localtime_r(&now, &local) != nullptr ? local.tm_gmtoff : 0;
}

void PrepareDumpPath()
{
    std::string folder = HostPathFor(Utf8ToWideTemp(CrashDumpFolder().CStr()));
    if (folder.empty() || folder.size() + 1 + kNameLength + 1 > sizeof dumpPath)
        folder = std::string(".") + "/" + kDumpFolderName;
    memcpy(dumpPath, folder.data(), folder.size());
    dumpPath[folder.size()] = '/';
    nameOffset = folder.size() + 1;
    dumpPath[nameOffset] = 0;
}

// Creates the dump folder and its parents, each component of the prepared path in turn.
void MakeDumpFolders()
{
    for (size_t i = 1; i < nameOffset; ++i) {
        if (dumpPath[i] != '/')
            continue;
        dumpPath[i] = 0;
        mkdir(dumpPath, 0755);
        dumpPath[i] = '/';
    }
}

} // namespace

String CrashDumpFileName(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    char name[kNameLength + 1];
    FormatName(name, CivilTime{year, month, day, hour, minute});
    return String(name);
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
    PrepareDumpPath();
    utcOffsetSeconds = LocalUtcOffsetSeconds();
    if (dumpFile == nullptr)
        dumpFile = ReserveCrashDumpFile();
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

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    FormatName(dumpPath + nameOffset, CivilFromSeconds(int64_t(now.tv_sec) + utcOffsetSeconds));
    MakeDumpFolders();
    DebugLog("Writing dumpfile: %s", dumpPath);
    if (OpenCrashDumpFile(dumpFile, dumpPath)) {
        MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, FALSE};
        writer(nullptr, 0, dumpFile, kCrashDumpType, &information, nullptr, nullptr);
        CloseCrashDumpFile(dumpFile);
    }
    _exit(-1);
}
