/*
 * The tests start real threads through ThreadHandle and check what the thread itself saw against
 * what the handle reports. Most use Observe, which fills an Observed on the new thread; the test
 * joins before it reads the plain fields, so they need no lock. Later tests cover a handle
 * attached to the calling thread, the crash filter around an engine thread, and the yield. An
 * Observed lives on the test's stack, so the thread has to be joined before it leaves scope.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <xmmintrin.h>

#include <atomic>
#include <cstring>

#include "engine/app/ThreadCrashHook.h"
#include "engine/app/ThreadHandle.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Wait.h"
#include "support/WaitWatch.h"

namespace {

struct Observed {
    // Atomic because one test reads it while the thread still exists; the other fields are read
    // after Join.
    std::atomic<int> ran{0};
    uint32_t mxcsr = 0;
    uint32_t threadId = 0;
    char name[32] = {};
    uint32_t exitCode = 0;
};

uint32_t Observe(void* argument)
{
    auto* observed = static_cast<Observed*>(argument);
    // The control register belongs to each thread, so it has to be read on the new thread itself.
    observed->mxcsr = _mm_getcsr();
    observed->threadId = GetCurrentThreadId();
    pthread_getname_np(pthread_self(), observed->name, sizeof(observed->name));
    observed->ran = 1;
    return observed->exitCode;
}

ThreadDescriptor DescriptorOfClass(uint32_t priorityClass, const char* name = "test thread")
{
    ThreadDescriptor descriptor = kDefaultThreadDescriptor;
    descriptor.priorityClass = priorityClass;
    descriptor.name = name;
    return descriptor;
}

TEST(ThreadHandle, PriorityClassesMapToWin32LevelsAndUnknownClassesAreNormal)
{
    struct Case {
        uint32_t priorityClass;
        int level;
    };
    const Case cases[] = {
        {0, THREAD_PRIORITY_NORMAL},        {1, THREAD_PRIORITY_IDLE},         {2, THREAD_PRIORITY_BELOW_NORMAL},
        {3, THREAD_PRIORITY_NORMAL},        {4, THREAD_PRIORITY_ABOVE_NORMAL}, {5, THREAD_PRIORITY_TIME_CRITICAL},
        {9, THREAD_PRIORITY_NORMAL},        {0xFFFFFFFF, THREAD_PRIORITY_NORMAL},
    };
    for (const Case& c : cases) {
        Observed observed;
        ThreadHandle handle;
        ThreadDescriptor descriptor = DescriptorOfClass(c.priorityClass);
        // Started suspended, so the thread cannot end before its priority is read.
        ASSERT_TRUE(handle.Start(Observe, &observed, true, true, &descriptor));
        EXPECT_EQ(GetThreadPriority(handle.Win32Handle()), c.level) << c.priorityClass;
        EXPECT_TRUE(handle.Resume());
        EXPECT_TRUE(handle.Join(nullptr));
    }
}

TEST(ThreadHandle, StartSuspendedRunsOnlyAfterResume)
{
    Observed observed;
    observed.exitCode = 31;
    ThreadHandle handle;
    ASSERT_TRUE(handle.Start(Observe, &observed, true, true, nullptr));
    EXPECT_TRUE(handle.IsStarted());
    // Running out the full 50 ms shows that the thread has not ended; the check of ran shows that
    // it has not even begun.
    EXPECT_EQ(WaitForSingleObject(handle.Win32Handle(), 50), WAIT_TIMEOUT);
    EXPECT_EQ(observed.ran.load(), 0);

    EXPECT_TRUE(handle.Resume());
    uint32_t exitCode = 0;
    EXPECT_TRUE(handle.Join(&exitCode));
    EXPECT_EQ(exitCode, 31u);
    EXPECT_EQ(observed.ran.load(), 1);
    EXPECT_EQ(observed.threadId, handle.ThreadId());
    // Joining an ended thread again gives the same answer.
    exitCode = 0;
    EXPECT_TRUE(handle.Join(&exitCode));
    EXPECT_EQ(exitCode, 31u);
}

TEST(ThreadHandle, NewThreadsFlushDenormalsAndTakeTheDescriptorsName)
{
    Observed observed;
    ThreadHandle handle;
    ThreadDescriptor descriptor = DescriptorOfClass(kThreadPriorityNormal, "ZQ MovieAudioDecode (WebM)");
    ASSERT_TRUE(handle.Start(Observe, &observed, false, true, &descriptor));
    ASSERT_TRUE(handle.Join(nullptr));
    // 0x8040 is flush-to-zero (0x8000) and denormals-are-zero (0x0040). Both must be set, and the
    // other bits may be anything.
    EXPECT_EQ(observed.mxcsr & 0x8040u, 0x8040u) << std::hex << observed.mxcsr;
    // Linux limits a thread name to 15 characters and a terminator, so the descriptor's longer
    // name arrives cut.
    EXPECT_STREQ(observed.name, "ZQ MovieAudioDe");
}

TEST(ThreadHandle, NullNameStartsTheThreadWithoutADescription)
{
    char creatorName[32];
    pthread_getname_np(pthread_self(), creatorName, sizeof(creatorName));
    Observed observed;
    ThreadHandle handle;
    ThreadDescriptor descriptor = DescriptorOfClass(kThreadPriorityNormal, nullptr);
    ASSERT_TRUE(handle.Start(Observe, &observed, false, true, &descriptor));
    ASSERT_TRUE(handle.Join(nullptr));
    EXPECT_EQ(observed.ran.load(), 1);
    EXPECT_STREQ(observed.name, creatorName); // a new thread keeps the name it inherits
}

TEST(ThreadHandle, JoinOfAHandleNeverStartedFailsAtOnce)
{
    ThreadHandle handle;
    uint32_t exitCode = 1234;
    EXPECT_FALSE(handle.Join(&exitCode));
    // The value put in beforehand is still there: a failed Join leaves the exit code alone.
    EXPECT_EQ(exitCode, 1234u);
    EXPECT_FALSE(handle.Resume());
    EXPECT_FALSE(handle.SetPriority(kThreadPriorityIdle));
}

TEST(ThreadHandle, CloseEmptiesTheHandleAndClosesTheWin32HandleOnlyWhenTheRecordWasKept)
{
    for (bool keepRecord : {false, true}) {
        Observed observed;
        ThreadHandle handle;
        ASSERT_TRUE(handle.Start(Observe, &observed, false, keepRecord, nullptr));
        EXPECT_EQ(handle.HoldsStartRecord(), keepRecord);
        // Copied now because Close clears the handle's own copy, and the check at the end needs
        // the value.
        HANDLE win32 = handle.Win32Handle();
        ASSERT_TRUE(handle.Join(nullptr));

        handle.Close();
        EXPECT_FALSE(handle.IsStarted());
        EXPECT_EQ(handle.Win32Handle(), nullptr);
        EXPECT_FALSE(handle.Join(nullptr));
        handle.Close(); // safe to repeat

        // Without the record the Win32 handle stays open and is the caller's to close.
        EXPECT_EQ(CloseHandle(win32) != FALSE, !keepRecord) << keepRecord;
    }
}

TEST(ThreadHandle, StartingAUsedHandleAgainRunsTheNewEntry)
{
    Observed first;
    first.exitCode = 1;
    Observed second;
    second.exitCode = 2;
    ThreadHandle handle;
    ASSERT_TRUE(handle.Start(Observe, &first, false, true, nullptr));
    ASSERT_TRUE(handle.Join(nullptr));
    // Started again without a Close in between. The exit codes 1 and 2 tell which thread the next
    // Join answers for.
    ASSERT_TRUE(handle.Start(Observe, &second, false, true, nullptr));
    uint32_t exitCode = 0;
    ASSERT_TRUE(handle.Join(&exitCode));
    EXPECT_EQ(exitCode, 2u);
    EXPECT_EQ(second.ran.load(), 1);
}

TEST(ThreadHandle, AttachedHandleNamesTheCallingThread)
{
    ThreadHandle handle;
    EXPECT_FALSE(handle.IsCurrentThread());
    handle.AttachToCurrentThread();
    EXPECT_TRUE(handle.IsStarted());
    EXPECT_FALSE(handle.HoldsStartRecord());
    EXPECT_TRUE(handle.IsCurrentThread());
    EXPECT_EQ(handle.ThreadId(), GetCurrentThreadId());

    struct Check {
        ThreadHandle* handle;
        // Starts as true, so that false proves the other thread ran the check.
        bool seenAsCurrent = true;
    } check{&handle};
    ThreadHandle other;
    ASSERT_TRUE(other.Start(
        [](void* p) -> uint32_t {
            auto* c = static_cast<Check*>(p);
            // A pseudo handle means the calling thread wherever it is used, so the answer has to
            // come from the stored thread and not from the handle value.
            c->seenAsCurrent = c->handle->IsCurrentThread();
            return 0;
        },
        &check, false, true, nullptr));
    ASSERT_TRUE(other.Join(nullptr));
    EXPECT_FALSE(check.seenAsCurrent);
    handle.Close(); // leaves the pseudo handle alone
}

struct CrashSeen {
    std::atomic<int> calls{0};
    DWORD code = 0;
    uintptr_t address = 0;
};
// Global because a crash filter receives only the exception and no pointer of the test's.
CrashSeen crashSeen;

LONG FakeCrashFilter(EXCEPTION_POINTERS* exception)
{
    ++crashSeen.calls;
    crashSeen.code = exception->ExceptionRecord->ExceptionCode;
    // For an access violation, element 1 is the address that was accessed.
    crashSeen.address = exception->ExceptionRecord->ExceptionInformation[1];
    // Ends the faulting thread's work, so that Join returns with kThreadCrashedExitCode.
    return EXCEPTION_EXECUTE_HANDLER;
}

uint32_t WriteToForbiddenPage(void* page)
{
    // Volatile keeps the store from being optimised away. The offset of 8 makes the reported
    // address differ from the start of the page.
    static_cast<volatile char*>(page)[8] = 1;
    return 0;
}

class ThreadCrashHookTest : public testing::Test {
protected:
    // The filter would otherwise stay installed for the tests that follow.
    void TearDown() override { SetThreadCrashFilter(nullptr); }
};

TEST_F(ThreadCrashHookTest, FaultInAnEngineThreadReachesTheInstalledFilter)
{
    // A page without any access rights makes the write fault reliably at a known address.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    SetThreadCrashFilter(FakeCrashFilter);
    ThreadHandle handle;
    ASSERT_TRUE(handle.Start(WriteToForbiddenPage, page, false, true, nullptr));
    uint32_t exitCode = 0;
    ASSERT_TRUE(handle.Join(&exitCode));
    EXPECT_EQ(exitCode, kThreadCrashedExitCode);
    EXPECT_EQ(crashSeen.calls.load(), 1);
    EXPECT_EQ(crashSeen.code, EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(crashSeen.address, reinterpret_cast<uintptr_t>(page) + 8);
    munmap(page, 4096);
}

TEST(ThreadFreeFunctions, ReportProcessorsAndYield)
{
    EXPECT_GE(GetProcessorCount(), 1u);
    // The yield is a sleep of 1 ms: one wait of that time on the yielding thread.
    WaitWatch watch;
    const DWORD self = GetCurrentThreadId();
    YieldThread();
    // The watch exists before the yield, so the count covers exactly this one call.
    EXPECT_EQ(watch.WaitsBegun(self), 1u);
    EXPECT_EQ(watch.WaitMilliseconds(self), 1u);
    EXPECT_FALSE(watch.IsWaiting(self));
}

} // namespace
