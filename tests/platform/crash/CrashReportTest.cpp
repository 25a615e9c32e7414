/*
 * Checks crash reports written as plain text, and the stack walker. One test faults on purpose in
 * a child process: the child's filter writes the dump and ends it with a status, and the parent
 * then reads the file. The other tests call the report writer, the reserved dump file and the
 * walker directly in the test process.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/crash/CallStackWalker.h"
#include "platform/crash/CrashReport.h"
#include "platform/crash/MiniDump.h"
#include "platform/win32/FileApi.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Thread.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

// Kept at file scope because the filter and the faulting function have no parameter for them. Both
// are set before the child starts, so that it finds them filled in.
std::string reportPath;
volatile char* closedPage = nullptr;

// Writes the dump through the writer the way the crash filter does, then ends the child.
LONG DumpAndExit(EXCEPTION_POINTERS* exception)
{
    HANDLE file = CreateFileW(WideFromHostUtf8(reportPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, FALSE};
    BOOL written = MiniDumpWriteDump(nullptr, 0, file, kCrashDumpType, &information, nullptr, nullptr);
    CloseHandle(file);
    // Leaves without running exit handlers or going back to the faulting instruction. 42 means the
    // dump was written and 43 that it was not, both distinct from the 0 of a child that never
    // faulted.
    _exit(written ? 42 : 43);
}

// Kept out of line so that the fault has a frame of its own with its callers behind it.
__attribute__((noinline)) void FaultingFunction()
{
    // Offset 24 makes the reported address differ from the page's start, and volatile keeps the
    // compiler from dropping the store.
    closedPage[24] = 1;
}

std::string Hex(uintptr_t value)
{
    char text[32];
    snprintf(text, sizeof text, "0x%08zx", size_t(value));
    return text;
}

TEST(CrashReport, FaultLeavesTheExceptionSignalRegistersAndFramesFromTheFaultOutwards)
{
    SKIP_IN_SANITIZED_CHILD();
    TempFolder folder;
    reportPath = folder.Path("report.dmp");
    // A page mapped without any access makes the fault certain, and holding the mapping keeps
    // other memory from being placed at that address.
    closedPage = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    int status = RunInChild([] {
        PrepareCrashReports();
        SetUnhandledExceptionFilter(DumpAndExit);
        FaultingFunction();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 42);

    std::string report = folder.Read("report.dmp");
    EXPECT_NE(report.find("exception: 0xc0000005 access violation\n"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: 11 SIGSEGV\n"), std::string::npos) << report;
    EXPECT_NE(report.find("writing " + Hex(uintptr_t(closedPage + 24)) + "\n"), std::string::npos) << report;
    for (const char* reg : {" eax=0x", " esp=0x", " eip=0x", " eflags=0x"})
        EXPECT_NE(report.find(reg), std::string::npos) << reg;

    // The first frame is the faulting instruction, the address the report names.
    size_t address = report.find("address: ");
    size_t frames = report.find("frames:\n");
    ASSERT_NE(address, std::string::npos);
    ASSERT_NE(frames, std::string::npos);
    // Takes the text between the nine characters of "address: " and the end of the line. The first
    // frame is cut out the same way after the eight of "frames:" and its newline.
    std::string faultAddress = report.substr(address + 9, report.find('\n', address) - address - 9);
    std::string firstFrame = report.substr(frames + 8, report.find('\n', frames + 8) - frames - 8);
    EXPECT_NE(firstFrame.find("[" + faultAddress + "]"), std::string::npos) << firstFrame << " vs " << faultAddress;
    // The heading and the faulting frame account for two newlines, so a third means at least one
    // caller was listed.
    EXPECT_GE(std::count(report.begin() + ptrdiff_t(frames), report.end(), '\n'), 3) << "callers follow";
    munmap(const_cast<char*>(closedPage), 4096);
}

TEST(CrashReport, SentSignalNamesItsSenderInsteadOfAnAddressTouched)
{
    TempFolder folder;
    EXCEPTION_RECORD record{};
    record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    // With this flag the first information value is the sender's process id and no longer the kind
    // of access, so 4321 must be printed as the sender and no "reading" line may appear.
    record.ExceptionFlags = kExceptionSentByProcess;
    record.NumberParameters = 1;
    record.ExceptionInformation[0] = 4321;
    // There is no register context here, and the report must still be written without one.
    EXCEPTION_POINTERS pointers{&record, nullptr};
    FILE* file = fopen(folder.Path("report.txt").c_str(), "w");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteCrashReport(fileno(file), &pointers, nullptr));
    fclose(file);

    std::string report = folder.Read("report.txt");
    EXPECT_NE(report.find("\nsent by process 4321\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("reading "), std::string::npos) << report;
}

TEST(CrashReport, ReservedDumpFileIsOpenedWrittenAndClosedButNeverReleased)
{
    TempFolder folder;
    // Old content makes sure that opening replaces the file: the new dump has to begin at offset
    // 0.
    folder.Write("crash.dmp", "an older dump that the new one replaces");
    HANDLE file = ReserveCrashDumpFile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(MiniDumpWriteDump(nullptr, 0, file, kCrashDumpType, nullptr, nullptr, nullptr)) << "not open yet";
    // A failed open must leave the reserved handle usable, as the next line opens a file on the
    // same one.
    EXPECT_FALSE(OpenCrashDumpFile(file, folder.Path("no-such-folder/crash.dmp").c_str()));
    ASSERT_TRUE(OpenCrashDumpFile(file, folder.Path("crash.dmp").c_str()));
    EXPECT_TRUE(MiniDumpWriteDump(nullptr, 0, file, kCrashDumpType, nullptr, nullptr, nullptr));
    CloseCrashDumpFile(file);
    // No exception was passed, so the dump begins directly with its frames.
    EXPECT_EQ(folder.Read("crash.dmp").rfind("frames:\n", 0), 0u) << folder.Read("crash.dmp");
    EXPECT_FALSE(CloseHandle(file)) << "the handle lives as long as the process";
    EXPECT_EQ(FindKernelObject(file), file);
}

TEST(CrashReport, WriterRefusesAHandleItCannotWriteTo)
{
    TempFolder folder;
    folder.Write("read-only.dmp", "");
    HANDLE file = CreateFileW(WideFromHostUtf8(folder.Path("read-only.dmp")).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(MiniDumpWriteDump(nullptr, 0, file, kCrashDumpType, nullptr, nullptr, nullptr));
    CloseHandle(file);
    EXPECT_FALSE(MiniDumpWriteDump(nullptr, 0, INVALID_HANDLE_VALUE, kCrashDumpType, nullptr, nullptr, nullptr));
    // The refused write must leave the file as it was, empty.
    EXPECT_EQ(folder.Read("read-only.dmp"), "");
}

// Keeps symbol and module notices apart from frame lines, so that frames can be counted without
// them.
class RecordingWalker : public CallStackWalker {
public:
    using CallStackWalker::CallStackWalker;
    std::vector<std::string> notices;
    std::vector<std::string> lines;

protected:
    void OnSymbolsReady(const char* text) override { notices.emplace_back(text); }
    void OnModuleLoaded(const char* text) override { notices.emplace_back(text); }
    void OnOutput(const char* text) override { lines.emplace_back(text); }
};

TEST(CallStackWalker, ListsTheCallersFramesAfterItsNotices)
{
    // The second argument limits the depth. 1000 leaves room for the whole stack, down to the C
    // library's start code.
    RecordingWalker walker(CallStackWalker::OptionsAll, 1000);
    ASSERT_TRUE(walker.Walk(GetCurrentThreadId()));
    ASSERT_GE(walker.notices.size(), 2u) << "symbol notice and at least the program's module";
    ASSERT_GE(walker.lines.size(), 3u);
    // Every frame names its module; the C library's exported entry is found by name.
    bool startFound = false;
    for (const std::string& line : walker.lines) {
        EXPECT_NE(line.find("[0x"), std::string::npos) << line;
        startFound = startFound || line.find("__libc_start") != std::string::npos;
    }
    EXPECT_TRUE(startFound);

    RecordingWalker shallow(CallStackWalker::OptionsAll, 2);
    shallow.Walk(GetCurrentThreadId());
    EXPECT_EQ(shallow.lines.size(), 2u) << "the depth limit holds";

    RecordingWalker other(CallStackWalker::OptionsAll, 1000);
    // An id other than the calling thread's is refused before any notice or frame is put out.
    EXPECT_FALSE(other.Walk(GetCurrentThreadId() + 1));
    EXPECT_TRUE(other.lines.empty() && other.notices.empty());
}

} // namespace
