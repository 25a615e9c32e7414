#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Wait.h"

namespace {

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
    probe->nice = getpriority(PRIO_PROCESS, id_t(probe->id));
    pthread_getname_np(pthread_self(), probe->name, sizeof(probe->name));
    probe->ran = 1;
    return probe->exitCode;
}

TEST(Win32Thread, SuspendedThreadRunsOnlyAfterResume)
{
    Probe probe;
    probe.exitCode = 77;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0x4000, ProbeThread, &probe, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(thread), id);

    EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
    EXPECT_EQ(probe.ran.load(), 0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(probe.ran.load(), 1);
    EXPECT_EQ(probe.id, id);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 77u);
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
    EXPECT_TRUE(CloseHandle(thread));
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
    CloseHandle(go);
    CloseHandle(done);
}

TEST(Win32Thread, PrioritiesMapToNiceValuesAnUnprivilegedProcessMaySet)
{
    const int base = getpriority(PRIO_PROCESS, 0);
    struct Case {
        int priority;
        int niceOffset;
    };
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
        EXPECT_EQ(GetThreadPriority(thread), c.priority);
        ResumeThread(thread);
        WaitForSingleObject(thread, INFINITE);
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
    for (int value : {-16, -3, 3, 14, 16})
        EXPECT_FALSE(SetThreadPriority(thread, value)) << value;
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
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
    EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(self));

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
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(25));
}

} // namespace
