/*
 * Runs real threads through the Windows thread calls and checks suspension, exit codes,
 * priorities, names and sleep. Many tests create a thread suspended, set it up, resume it and wait
 * for its end, after which the plain fields it wrote can be read. Suspend and resume return the
 * count from before the call, and the tests follow that number step by step. State shared with a
 * thread lives on the test's stack, so each thread must be finished with it before the test
 * returns.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Wait.h"
#include "support/ThreadProgress.h"
#include "support/WaitWatch.h"

namespace {

// Only ran is atomic, because it is read while the thread may still be alive. The test sets
// exitCode before creating the thread; the other fields are read after the wait for its end.
struct Probe {
    std::atomic<int> ran{0};
    DWORD id = 0;
    int nice = 0;
    char name[32] = {};
    DWORD exitCode = 0;
};

DWORD ProbeThread(LPVOID parameter)
{
    auto* probe = static_cast<Probe*>(parameter);
    probe->id = GetCurrentThreadId();
    // On Linux the nice value belongs to each thread, and getpriority accepts a thread id here.
    // This relies on GetCurrentThreadId giving the kernel's id.
    probe->nice = getpriority(PRIO_PROCESS, id_t(probe->id));
    pthread_getname_np(pthread_self(), probe->name, sizeof(probe->name));
    // Stored last, so whoever sees 1 also sees the fields written above.
    probe->ran = 1;
    return probe->exitCode;
}

TEST(Win32Thread, SuspendedThreadRunsOnlyAfterResume)
{
    WaitWatch watch;
    Probe probe;
    probe.exitCode = 77;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0x4000, ProbeThread, &probe, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(thread), id);

    // Without this, ran could be 0 merely because the new thread had not got going yet, and the
    // next check would prove nothing.
    EXPECT_TRUE(watch.UntilWaiting(id)) << "the thread does not wait for its resume";
    EXPECT_EQ(probe.ran.load(), 0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(probe.ran.load(), 1);
    EXPECT_EQ(probe.id, id);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 77u);
    // Resuming a thread whose count is already 0 is no error and returns 0; a closed handle gives
    // 0xFFFFFFFF instead.
    EXPECT_EQ(ResumeThread(thread), 0u);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(ResumeThread(thread), 0xFFFFFFFFu);
}

TEST(Win32Thread, ClosingTheHandleOfARunningThreadLetsItFinish)
{
    HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    struct Handshake {
        HANDLE go, done;
    } handshake{go, done};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* h = static_cast<Handshake*>(p);
            WaitForSingleObject(h->go, INFINITE);
            SetEvent(h->done);
            return 0;
        },
        &handshake, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Closed before go is set, so the thread is certainly still running when its only handle goes.
    EXPECT_TRUE(CloseHandle(thread));
    SetEvent(go);
    // Also keeps handshake alive long enough: the thread's last use of it is reading done for the
    // SetEvent call.
    EXPECT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
    CloseHandle(go);
    CloseHandle(done);
}

// A running thread's body: its passes count, each through whatever the case makes it do.
struct Worker {
    CountingLoop loop;
    // Filled with real events, so a pass makes MAXIMUM_WAIT_OBJECTS lookups and a suspension is
    // likely to land inside one.
    HANDLE events[MAXIMUM_WAIT_OBJECTS] = {};
    bool throughTheLayersLocks = false;
};

DWORD RunWorker(LPVOID parameter)
{
    auto* worker = static_cast<Worker*>(parameter);
    // Read once at the start, so the flag has to be set before the thread is created.
    if (worker->throughTheLayersLocks) {
        // Most of each pass is spent inside the handle registry, which a resume needs itself.
        worker->loop.Run([worker] {
            for (HANDLE event : worker->events)
                FindKernelObject(event);
        });
    } else {
        worker->loop.Run();
    }
    return 0;
}

TEST(Win32Thread, SuspendedThreadMakesNoProgressUntilEverySuspensionIsResumed)
{
    // The second run would hang if a thread could be stopped while holding a lock that
    // ResumeThread needs.
    for (bool throughLocks : {false, true}) {
        SCOPED_TRACE(throughLocks ? "passes through the layer's locks" : "passes that only count");
        ProgressWitness witness;
        Worker worker;
        worker.throughTheLayersLocks = throughLocks;
        for (HANDLE& event : worker.events)
            event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE thread = CreateThread(nullptr, 0, RunWorker, &worker, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        for (int round = 0; round < 3; ++round) {
            // Makes sure the worker is really advancing in this round before it is stopped.
            worker.loop.WaitBeyond(worker.loop.passes.load());
            EXPECT_EQ(SuspendThread(thread), 0u);
            EXPECT_EQ(SuspendThread(thread), 1u);
            // Read after SuspendThread has returned, so the thread must already be stopped by
            // then; a later stop would let the count move past this value.
            const uint32_t stopped = worker.loop.passes.load();
            // Gives a worker that was not really stopped the chance to run and show it.
            witness.LetOtherThreadsRun();
            EXPECT_EQ(worker.loop.passes.load(), stopped);
            // Two suspensions give a count of 2, and this resume lowers it to 1, which still holds
            // the thread.
            EXPECT_EQ(ResumeThread(thread), 2u);
            witness.LetOtherThreadsRun();
            EXPECT_EQ(worker.loop.passes.load(), stopped) << "one suspension still holds it";
            EXPECT_EQ(ResumeThread(thread), 1u);
            worker.loop.WaitBeyond(stopped);
        }
        worker.loop.end = true;
        EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(SuspendThread(thread), 0u) << "an ended thread only counts";
        EXPECT_EQ(ResumeThread(thread), 1u);
        CloseHandle(thread);
        // Closed only after the worker has ended, since its passes look these handles up.
        for (HANDLE event : worker.events)
            CloseHandle(event);
    }
}

TEST(Win32Thread, ThreadSuspendedInAWaitDoesNotReturnFromItUntilResumed)
{
    ProgressWitness witness;
    struct Waiter {
        HANDLE event;
        std::atomic<int> waiting{0};
        std::atomic<int> returned{0};
    } waiter;
    waiter.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* w = static_cast<Waiter*>(p);
            // Set just before the wait, so the suspension may arrive shortly before it or inside
            // it. In both cases returned must stay 0.
            w->waiting = 1;
            WaitForSingleObject(w->event, INFINITE);
            w->returned = 1;
            return 0;
        },
        &waiter, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    while (waiter.waiting.load() == 0)
        std::this_thread::yield();

    EXPECT_EQ(SuspendThread(thread), 0u);
    // The event is manual-reset and stays set, so the thread can finish its wait whenever it is
    // resumed.
    SetEvent(waiter.event);
    witness.LetOtherThreadsRun();
    EXPECT_EQ(waiter.returned.load(), 0);
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(waiter.returned.load(), 1);
    CloseHandle(thread);
    CloseHandle(waiter.event);
}

TEST(Win32Thread, ThreadCanSuspendItselfAndCreatedSuspendedCountsFromOne)
{
    ProgressWitness witness;
    struct Self {
        std::atomic<int> before{0};
        std::atomic<int> after{0};
        DWORD count = 0;
    } self;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* s = static_cast<Self*>(p);
            s->before = 1;
            // The call returns only after another thread resumes this one, and then gives the
            // count from before, 0.
            s->count = SuspendThread(GetCurrentThread());
            s->after = 1;
            return 0;
        },
        &self, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    // Held at its start by the creation's count and one more.
    EXPECT_EQ(SuspendThread(thread), 1u);
    // Lowers the count from 2 to 1, so the thread must still not have begun.
    EXPECT_EQ(ResumeThread(thread), 2u);
    witness.LetOtherThreadsRun();
    EXPECT_EQ(self.before.load(), 0);
    EXPECT_EQ(ResumeThread(thread), 1u);

    // Once it has stopped itself its count reads 1.
    while (ResumeThread(thread) != 1u)
        std::this_thread::yield();
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(self.after.load(), 1);
    EXPECT_EQ(self.count, 0u);

    // The thread has ended, so only the count changes: calls 0 to 126 raise it to 127 and the next
    // one is refused.
    for (DWORD i = 0; i < 127; ++i)
        ASSERT_EQ(SuspendThread(thread), i);
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu) << "the count stops at 127";
    CloseHandle(thread);
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
}

TEST(Win32Thread, PrioritiesMapToNiceValuesAnUnprivilegedProcessMaySet)
{
    // Offsets are relative to the nice value the tests themselves run at, which need not be 0.
    const int base = getpriority(PRIO_PROCESS, 0);
    struct Case {
        int priority;
        int niceOffset;
    };
    // Levels above normal keep offset 0, because lowering a nice value normally needs privileges.
    const Case cases[] = {
        {THREAD_PRIORITY_IDLE, 19},         {THREAD_PRIORITY_LOWEST, 10},  {THREAD_PRIORITY_BELOW_NORMAL, 5},
        {THREAD_PRIORITY_NORMAL, 0},        {THREAD_PRIORITY_ABOVE_NORMAL, 0}, {THREAD_PRIORITY_HIGHEST, 0},
        {THREAD_PRIORITY_TIME_CRITICAL, 0},
    };
    for (const Case& c : cases) {
        Probe probe;
        HANDLE thread = CreateThread(nullptr, 0, ProbeThread, &probe, CREATE_SUSPENDED, nullptr);
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
        EXPECT_TRUE(SetThreadPriority(thread, c.priority)) << c.priority;
        // Reads back the level itself, which the nice value could not tell: normal and the three
        // levels above it share one.
        EXPECT_EQ(GetThreadPriority(thread), c.priority);
        ResumeThread(thread);
        WaitForSingleObject(thread, INFINITE);
        // Nice values end at 19: a base of 10 with an offset of 10 gives 20, which is cut to 19.
        int expected = base + c.niceOffset > 19 ? 19 : base + c.niceOffset;
        EXPECT_EQ(probe.nice, expected) << c.priority;
        EXPECT_FALSE(SetThreadPriority(thread, THREAD_PRIORITY_NORMAL)) << "the thread has ended";
        CloseHandle(thread);
    }
}

TEST(Win32Thread, RefusesPriorityValuesThatAreNoLevel)
{
    Probe probe;
    HANDLE thread = CreateThread(nullptr, 0, ProbeThread, &probe, CREATE_SUSPENDED, nullptr);
    // These values lie just beside or between the accepted levels, which are -15, -2 to 2, and 15.
    for (int value : {-16, -3, 3, 14, 16})
        EXPECT_FALSE(SetThreadPriority(thread, value)) << value;
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
    // The thread has to run and end before probe goes out of scope, even though its results are
    // not used.
    ResumeThread(thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST(Win32Thread, DescriptionsAreCutToTheKernelsFifteenBytesAtACharacterBoundary)
{
    struct Case {
        const char16_t* description;
        const char* name;
    };
    // Lengths count UTF-8 bytes: 14 letters and a 2-byte character make 16, so the whole character
    // is dropped, while 13 letters and the same character make 15 and fit.
    const Case cases[] = {
        {u"ZQ ResourceLoop", "ZQ ResourceLoop"},
        {u"ZQ MovieAudioDecode (WebM)", "ZQ MovieAudioDe"},
        {u"ABCDEFGHIJKLMN\u00e9", "ABCDEFGHIJKLMN"},                  // the 2-byte sequence would pass 15
        {u"ABCDEFGHIJKLM\u00e9", "ABCDEFGHIJKLM\xc3\xa9"},            // exactly 15
        {u"\U0001F600 face", "\xf0\x9f\x98\x80 face"},                 // a surrogate pair is one character
    };
    for (const Case& c : cases) {
        Probe probe;
        HANDLE thread = CreateThread(nullptr, 0, ProbeThread, &probe, CREATE_SUSPENDED, nullptr);
        // Set while the thread is still held, so the probe reads the new name when it starts.
        EXPECT_EQ(SetThreadDescription(thread, c.description), S_OK);
        ResumeThread(thread);
        WaitForSingleObject(thread, INFINITE);
        EXPECT_STREQ(probe.name, c.name);
        CloseHandle(thread);
    }
}

TEST(Win32Thread, PseudoHandleNamesTheCallingThread)
{
    HANDLE self = GetCurrentThread();
    EXPECT_EQ(GetThreadId(self), GetCurrentThreadId());
    // The pseudo handle names the caller for thread calls, but it can be neither waited on nor
    // closed.
    EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(self));

    // The test renames the thread that runs the tests, so the old name is kept and put back at the
    // end.
    char before[32];
    pthread_getname_np(pthread_self(), before, sizeof(before));
    EXPECT_EQ(SetThreadDescription(self, u"pseudo handle name"), S_OK);
    char after[32];
    pthread_getname_np(pthread_self(), after, sizeof(after));
    EXPECT_STREQ(after, "pseudo handle n");
    pthread_setname_np(pthread_self(), before);
}

TEST(Win32Sleep, WaitsAtLeastTheGivenTime)
{
    auto before = std::chrono::steady_clock::now();
    Sleep(25);
    // A steady clock is used because changes to the system time cannot shorten or lengthen the
    // measured span.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(25));
}

} // namespace
