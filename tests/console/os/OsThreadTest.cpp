/*
 * Tests the console thread and mutex calls on real host threads. A thread is created suspended and
 * runs only after as many resumes as it has suspensions; the tests then join it and destroy its
 * record, in that order. The entry functions write to an object on the test's stack, so the join
 * must come before that object goes out of scope.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "console/os/OsMutex.h"
#include "console/os/OsThread.h"
#include "platform/win32/Thread.h"
#include "support/ThreadProgress.h"
#include "support/WaitWatch.h"

namespace {

// What a started thread reports back. The name is written before ran is set, so a reader that sees
// 1 also sees the whole name.
struct Observed {
    std::atomic<int> ran{0};
    char name[32] = {};
};

uint32_t Observe(void* argument)
{
    auto* observed = static_cast<Observed*>(argument);
    pthread_getname_np(pthread_self(), observed->name, sizeof(observed->name));
    observed->ran = 1;
    return 0;
}

TEST(OsThread, ConsolePrioritiesMapToDescriptorClasses)
{
    struct Case {
        int32_t priority;
        uint32_t priorityClass;
    };
    // The rows hold both ends of each band: 10 is still class 4 and 11 is already class 3, so a
    // limit moved by one fails.
    const Case cases[] = {{0, 5}, {3, 5}, {4, 4}, {10, 4}, {11, 3}, {17, 3}, {18, 2}, {24, 2}, {25, 1}, {31, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(OsPriorityClass(c.priority), c.priorityClass) << c.priority;
}

TEST(OsThread, DescriptorTakesDefaultsForZeroStackAndNullName)
{
    ThreadDescriptor defaults = OsMakeThreadDescriptor(24, 0, nullptr, 6, 0);
    EXPECT_EQ(defaults.priorityClass, 2u);
    EXPECT_EQ(defaults.stackSize, 0x10000u);
    EXPECT_STREQ(defaults.name, "OSCreateThread");
    // Mask 6 has bits 1 and 2 set, so processor 2 is one the mask allows.
    EXPECT_EQ(defaults.preferredProcessor, 2);
    EXPECT_EQ(defaults.processorMask, 6u);
    EXPECT_EQ(defaults.reserved, 0u);

    ThreadDescriptor given = OsMakeThreadDescriptor(16, 0x4000, "tqdGcLzFileRead", 4, 7);
    EXPECT_EQ(given.stackSize, 0x4000u);
    EXPECT_STREQ(given.name, "tqdGcLzFileRead");
    EXPECT_EQ(given.processorMask, 4u);
    EXPECT_EQ(given.reserved, 7u);
}

TEST(OsThread, CreatedThreadWaitsForResumeAndCarriesTheDefaultName)
{
    WaitWatch watch;
    Observed observed;
    OsThread thread = {};
    ASSERT_EQ(OSCreateThread(&thread, Observe, &observed, nullptr, 0, 16, 0, nullptr, 0, 6, 0), 1);
    ASSERT_NE(thread.handle, nullptr);
    EXPECT_EQ(thread.suspended, 1u);
    EXPECT_TRUE(thread.handle->HoldsStartRecord());

    // The wait has to be seen first: a zero in ran could otherwise just mean that the host had not
    // scheduled the thread yet.
    EXPECT_TRUE(watch.UntilWaiting(thread.handle->ThreadId())) << "the thread does not wait for its resume";
    EXPECT_EQ(observed.ran.load(), 0);
    EXPECT_FALSE(OsIsThreadTerminated(&thread));

    EXPECT_EQ(OsResumeThread(&thread), 0);
    EXPECT_EQ(thread.suspended, 0u);
    EXPECT_TRUE(OsJoinThread(&thread));
    EXPECT_EQ(observed.ran.load(), 1);
    EXPECT_STREQ(observed.name, "OSCreateThread");
    EXPECT_TRUE(OsIsThreadTerminated(&thread));

    // Destroying clears the handle and leaves an empty record, which counts as terminated too.
    OsDestroyThread(&thread);
    EXPECT_EQ(thread.handle, nullptr);
}

TEST(OsThread, DetachedThreadRunsWithoutKeepingItsStartRecord)
{
    Observed observed;
    OsThread thread = {};
    ASSERT_EQ(OSCreateThread(&thread, Observe, &observed, nullptr, 0x8000, 31, kOsThreadAttributeDetached,
                             "NWTaskThread", 0, 6, 0),
              1);
    // Checked before the resume, so the missing start record comes from the detached attribute and
    // not from the thread having finished.
    EXPECT_FALSE(thread.handle->HoldsStartRecord());
    // Priority 31 falls in class 1, which becomes the host's idle priority.
    EXPECT_EQ(GetThreadPriority(thread.handle->Win32Handle()), THREAD_PRIORITY_IDLE);
    OsResumeThread(&thread);
    EXPECT_TRUE(OsJoinThread(&thread));
    EXPECT_STREQ(observed.name, "NWTaskThread");
    OsDestroyThread(&thread);
}

uint32_t Count(void* argument)
{
    static_cast<CountingLoop*>(argument)->Run();
    return 0;
}

TEST(OsThread, SuspendStopsTheRunningThreadAndEachSuspensionNeedsItsResume)
{
    ProgressWitness witness;
    CountingLoop loop;
    OsThread thread = {};
    ASSERT_EQ(OSCreateThread(&thread, Count, &loop, nullptr, 0, 16, 0, "counter", 0, 6, 0), 1);
    // A suspension before the first resume adds to the creation's.
    EXPECT_EQ(OsSuspendThread(&thread), 0);
    // Creation and the extra suspension make two; this resume leaves one, so the loop must not
    // have made a pass.
    EXPECT_EQ(OsResumeThread(&thread), 0);
    witness.LetOtherThreadsRun();
    EXPECT_EQ(loop.passes.load(), 0u);
    EXPECT_EQ(OsResumeThread(&thread), 0);
    loop.WaitBeyond(0);

    EXPECT_EQ(OsSuspendThread(&thread), 0);
    EXPECT_EQ(thread.suspended, 1u);
    EXPECT_EQ(OsSuspendThread(&thread), 0);
    // Read after the suspension; were the thread still running, the count would move on from this
    // value.
    const uint32_t stopped = loop.passes.load();
    witness.LetOtherThreadsRun();
    EXPECT_EQ(loop.passes.load(), stopped);
    EXPECT_FALSE(OsIsThreadTerminated(&thread));

    EXPECT_EQ(OsResumeThread(&thread), 0);
    EXPECT_EQ(thread.suspended, 0u);
    witness.LetOtherThreadsRun();
    EXPECT_EQ(loop.passes.load(), stopped) << "the second suspension still holds it";
    EXPECT_EQ(OsResumeThread(&thread), 0);
    loop.WaitBeyond(stopped);

    // The loop counts until this is set; a join before it would wait for a thread that does not
    // end.
    loop.end = true;
    EXPECT_TRUE(OsJoinThread(&thread));
    OsDestroyThread(&thread);
}

TEST(OsThread, EmptyRecordCountsAsTerminatedAndCannotBeJoined)
{
    OsThread thread = {nullptr, 0};
    EXPECT_TRUE(OsIsThreadTerminated(&thread));
    EXPECT_FALSE(OsJoinThread(&thread));
    // Without a thread behind it the record still counts the suspension, from 0 to 1.
    EXPECT_EQ(OsSuspendThread(&thread), 0);
    EXPECT_EQ(thread.suspended, 1u);
    OsDestroyThread(&thread);
    EXPECT_EQ(thread.handle, nullptr);
}

TEST(OsMutex, ExcludesOtherThreadsAndLetsTheOwnerEnterAgain)
{
    OsMutex mutex;
    OsInitMutex(&mutex);
    ASSERT_NE(mutex.section, nullptr);
    OsLockMutex(&mutex);
    EXPECT_TRUE(OsTryLockMutex(&mutex)); // the owner enters again
    bool otherGotIt = true;
    // The attempt needs a second thread, since the owner's own would succeed. The result starts as
    // true, so only a refused attempt can make it false.
    std::thread([&] { otherGotIt = OsTryLockMutex(&mutex); }).join();
    EXPECT_FALSE(otherGotIt);
    // The owner entered twice and has to leave twice before another thread can get in.
    OsUnlockMutex(&mutex);
    OsUnlockMutex(&mutex);
    std::thread([&] {
        otherGotIt = OsTryLockMutex(&mutex);
        if (otherGotIt)
            OsUnlockMutex(&mutex);
    }).join();
    EXPECT_TRUE(otherGotIt);
}

} // namespace
