/*
 * Crashes child processes on purpose and checks from the parent what dump they leave and how they
 * end. The fixture points the data folder at a temporary one, and CrashWithDump installs the
 * filter in a child, runs a faulting body there and hands back the text of the dump. The bodies
 * fault on the main thread, on other threads, through a failed assertion and while a lock is held.
 * The last test covers crashes the filter does not handle, where the child dies of the signal
 * itself.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/AssertHandler.h"
#include "engine/app/CrashDump.h"
#include "engine/app/ThreadHandle.h"
#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

TEST(CrashDumpName, CarriesTheLocalDateAndMinute)
{
    struct Case {
        uint32_t year, month, day, hour, minute;
        const char* name;
    };
    // Hours are on the 24-hour clock and numbers are padded to two digits, so 9:05 and 21:05 get
    // different names of equal length.
    for (const Case& c : {Case{2024, 3, 7, 9, 5, "crash_2024-03-07_09h05m.dmp"},
                          Case{2024, 3, 7, 21, 5, "crash_2024-03-07_21h05m.dmp"},
                          Case{1999, 12, 31, 23, 59, "crash_1999-12-31_23h59m.dmp"}})
        EXPECT_STREQ(CrashDumpFileName(c.year, c.month, c.day, c.hour, c.minute).CStr(), c.name);
}

std::string NameForNow()
{
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // The tm structure counts years from 1900 and months from 0, while the name wants calendar
    // numbers.
    return CrashDumpFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min).CStr();
}

void WriteToAClosedPage()
{
    // A page mapped without any access makes the write below fault for certain. The pointer is
    // volatile so that the store is not optimised away.
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    page[8] = 1;
}

// The Saved Games folder is a fresh temporary folder; everything that installs the filter runs in a child.
class CrashDumpTest : public testing::Test {
protected:
    void SetUp() override { environment.Set("XDG_DATA_HOME", folder.Path().c_str()); }

    std::vector<std::string> Dumps() const
    {
        std::vector<std::string> names;
        std::error_code error;
        // With an error code passed in, a missing folder gives an empty list instead of an
        // exception, which is what a child that wrote no dump leaves.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("ZQ_Application"), error))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs body in a child with the filter installed; checks the child wrote one dump named for the time
    // of the crash and ended with -1, and returns the dump.
    std::string CrashWithDump(const std::function<void()>& body)
    {
        // The name is taken before and after the run because the minute may change while the child
        // is crashing, and either one is accepted.
        std::string before = NameForNow();
        int status = RunInChild([&] {
            InstallCrashDumpFilter(MiniDumpWriteDump);
            body();
            // Reached if the body fails to crash. The child then ends with 0, and the check for
            // 255 reports it.
            return 0;
        });
        std::string after = NameForNow();
        EXPECT_TRUE(WIFEXITED(status)) << status;
        // An exit status keeps the low eight bits, so -1 arrives as 255.
        EXPECT_EQ(WEXITSTATUS(status), 255) << "exit code -1";
        std::vector<std::string> dumps = Dumps();
        if (dumps.size() != 1) {
            // ASSERT macros return without a value and cannot be used in a function that returns a
            // string.
            ADD_FAILURE() << "expected one dump, found " << dumps.size();
            return std::string();
        }
        EXPECT_TRUE(dumps[0] == before || dumps[0] == after) << dumps[0];
        return folder.Read("ZQ_Application/" + dumps[0]);
    }

    TempFolder folder;
    ScopedEnvironment environment;
};

TEST_F(CrashDumpTest, FaultWritesTheDumpIntoANewFolderAndEndsWithMinusOne)
{
    SKIP_IN_SANITIZED_CHILD();
    // The folder must be absent, so that the crashing child is the one that has to create it.
    ASSERT_FALSE(folder.Exists("ZQ_Application"));
    std::string dump = CrashWithDump(WriteToAClosedPage);
    EXPECT_NE(dump.find("signal: 11 SIGSEGV"), std::string::npos) << dump;
    EXPECT_NE(dump.find("eip=0x"), std::string::npos);
    EXPECT_NE(dump.find("frames:"), std::string::npos);
}

uint32_t FaultInThread(void*)
{
    WriteToAClosedPage();
    return 0;
}

TEST_F(CrashDumpTest, FaultInAnEngineThreadWritesTheDump)
{
    SKIP_IN_SANITIZED_CHILD();
    std::string dump = CrashWithDump([] {
        ThreadHandle thread;
        thread.Start(FaultInThread, nullptr, false, true, nullptr);
        // Waiting here keeps the child from returning and ending normally before the thread has
        // faulted.
        thread.Join(nullptr);
    });
    EXPECT_NE(dump.find("access violation"), std::string::npos) << dump;
}

TEST_F(CrashDumpTest, FatalAssertionWithoutADebuggerWritesTheDump)
{
    SKIP_IN_SANITIZED_CHILD();
    // A fatal assertion raises a trap instead of a memory fault, and the filter has to turn that
    // signal into a dump too.
    std::string dump = CrashWithDump([] { AssertFatal("Game.cpp", 12, "Tick", "count > 0", 1, 0, 0, "count %d", -1); });
    EXPECT_NE(dump.find("signal: 5 SIGTRAP"), std::string::npos) << dump;
}

TEST_F(CrashDumpTest, OtherAssertionsReturnWithoutADebugger)
{
    SKIP_IN_SANITIZED_CHILD();
    int status = RunInChild([] {
        InstallCrashDumpFilter(MiniDumpWriteDump);
        AssertQuiet("Game.cpp", 1, "Tick", "a", 0, 0, 0, nullptr);
        AssertReport("Game.cpp", 2, "Tick", "b", 0, 0, 0, "%s", "message");
        // Reaching this line shows that both assertions returned, and 7 cannot be confused with
        // the 255 of a handled crash.
        return 7;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_TRUE(Dumps().empty());
}

// Global because atexit takes a plain function, so the lambda below can capture nothing. It is
// filled in before the child starts.
char exitMarker[4096];

TEST_F(CrashDumpTest, DumpEndsTheProcessWithoutItsExitHandlers)
{
    SKIP_IN_SANITIZED_CHILD();
    snprintf(exitMarker, sizeof exitMarker, "%s", folder.Path("exit-handler-ran").c_str());
    CrashWithDump([] {
        atexit([] { fclose(fopen(exitMarker, "w")); });
        WriteToAClosedPage();
    });
    EXPECT_FALSE(folder.Exists("exit-handler-ran"));
}

// Busy loops whose thread spends nearly all its time holding a lock that writing a file through the
// heap and the platform's handles would take again: the heap's, or the handle registry's.
void AllocateForEver()
{
    for (;;) {
        // Above the per-thread cache's sizes, so every call locks the thread's heap arena.
        void* volatile block = malloc(48 * 1024);
        free(block);
    }
}

// Also global, since the loops are called through plain function pointers without arguments.
HANDLE lookedUp = nullptr;

void LookUpForEver()
{
    for (;;)
        FindKernelObject(lookedUp);
}

TEST_F(CrashDumpTest, FaultWhileItsThreadHoldsTheHeapOrTheHandleRegistryStillWritesTheDump)
{
    SKIP_IN_SANITIZED_CHILD();
    lookedUp = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Case {
        const char* lock;
        void (*loop)();
    };
    for (const Case& c : {Case{"heap", AllocateForEver}, Case{"handle registry", LookUpForEver}}) {
        // Whether the signal lands while the lock is held is a matter of chance, so each loop is
        // tried three times.
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE(std::string(c.lock) + " " + std::to_string(attempt));
            std::string dump = CrashWithDump([&] {
                std::atomic<bool> running{false};
                std::thread busy([&] {
                    running = true;
                    c.loop();
                });
                // The signal must wait for the thread to run, or it could hit before the loop
                // takes any lock.
                while (!running)
                    std::this_thread::yield();
                // Aimed at the busy thread itself, so that the crash is handled on the very thread
                // that may hold the lock. A dump that took this lock again would never finish.
                pthread_kill(busy.native_handle(), SIGSEGV);
                // The loop never ends, so this just keeps the child alive until the dump ends the
                // process.
                busy.join();
            });
            EXPECT_NE(dump.find("access violation"), std::string::npos) << dump;
            // CrashWithDump expects exactly one dump, so the folder is cleared for the next round.
            std::filesystem::remove_all(folder.Path("ZQ_Application"));
        }
    }
    CloseHandle(lookedUp);
}

// Stands in for the dump writer and faults in turn, giving a second crash while the first is being
// handled.
BOOL FaultingWriter(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, const MINIDUMP_EXCEPTION_INFORMATION*, const void*, const void*)
{
    WriteToAClosedPage();
    return TRUE;
}

TEST_F(CrashDumpTest, SecondFaultOrNoWriterIsNotHandled)
{
    SKIP_IN_SANITIZED_CHILD();
    struct Case {
        const char* why;
        MiniDumpWriteDumpFunction writer;
        bool folderMade;
    };
    // The folder exists by the time the writer is called, so it is left behind in the first case.
    // Without a writer it is not made at all.
    for (const Case& c : {Case{"fault while writing", FaultingWriter, true}, Case{"no writer", nullptr, false}}) {
        int status = RunInChild([&] {
            InstallCrashDumpFilter(c.writer);
            WriteToAClosedPage();
            return 0;
        });
        // The child must be ended by SIGSEGV itself here, unlike a handled crash, which exits with
        // -1.
        ASSERT_TRUE(WIFSIGNALED(status)) << c.why << ": " << status;
        EXPECT_EQ(WTERMSIG(status), SIGSEGV) << c.why;
        EXPECT_EQ(folder.Exists("ZQ_Application"), c.folderMade) << c.why;
        std::filesystem::remove_all(folder.Path("ZQ_Application"));
    }
}

} // namespace
