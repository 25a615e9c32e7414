#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "engine/app/WorkerPoolLoop.h"
#include "support/Eventually.h"

namespace {

// What the work items did, and a handshake on it: each item notes itself and wakes the test, which waits
// (until the tests' fail-safe) for the count it expects.
struct Tally {
    std::mutex lock;
    std::condition_variable changed;
    int done = 0;
    std::set<uint32_t> threads;
    std::set<std::string> names;

    bool WaitFor(int count)
    {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, kTestFailSafe, [&] { return done >= count; });
    }
};

void CountWork(void* context)
{
    auto* tally = static_cast<Tally*>(context);
    {
        std::lock_guard<std::mutex> hold(tally->lock);
        tally->threads.insert(GetCurrentThreadId());
        ++tally->done;
    }
    tally->changed.notify_all();
}

// Holds every worker until all of them have arrived, which only works when they run side by side.
struct Rendezvous {
    std::mutex lock;
    std::condition_variable changed;
    int arrived = 0;
    int expected = 0;
    std::atomic<bool> allMet{false};
    Tally* names = nullptr;
};

void MeetTheOthers(void* context)
{
    auto* meeting = static_cast<Rendezvous*>(context);
    if (meeting->names != nullptr) {
        char name[32];
        pthread_getname_np(pthread_self(), name, sizeof(name));
        std::lock_guard<std::mutex> hold(meeting->names->lock);
        meeting->names->names.insert(name);
    }
    std::unique_lock<std::mutex> hold(meeting->lock);
    ++meeting->arrived;
    meeting->changed.notify_all();
    if (meeting->changed.wait_for(hold, kTestFailSafe, [&] { return meeting->arrived >= meeting->expected; }))
        meeting->allMet = true;
}

TEST(WorkerPoolLoop, WorkersRunWorkSideBySide)
{
    RefPtr<WorkerPoolLoop> pool(new WorkerPoolLoop(8192, true));
    ASSERT_TRUE(pool->StartNamedThreads(3, "ZQ Worker %u"));
    EXPECT_EQ(pool->ThreadCount(), 3u);

    Rendezvous meeting;
    meeting.expected = 3;
    for (int i = 0; i < 3; ++i)
        pool->PostWork(&meeting, MeetTheOthers);
    pool->Synchronise();
    EXPECT_TRUE(meeting.allMet.load()) << "three work items held each other until all had started";

    Tally tally;
    for (int i = 0; i < 500; ++i)
        pool->PostWork(&tally, CountWork);
    EXPECT_TRUE(tally.WaitFor(500));
    EXPECT_EQ(tally.done, 500);

    pool->Stop(0);
    EXPECT_EQ(pool->ThreadCount(), 0u);
    EXPECT_TRUE(pool->IsStopping());
    for (uint32_t id : tally.threads)
        EXPECT_NE(id, GetCurrentThreadId());
}

void NameFromIndex(void* context, uint32_t index, ThreadDescriptor* descriptor)
{
    static const char* const names[] = {"pool zero", "pool one"};
    descriptor->name = names[index];
    *static_cast<int*>(context) += 1;
}

TEST(WorkerPoolLoop, DescribeCallbackAdjustsEachThreadsDescriptor)
{
    RefPtr<WorkerPoolLoop> pool(new WorkerPoolLoop(8192, true));
    int calls = 0;
    ASSERT_TRUE(pool->StartThreads(2, NameFromIndex, &calls));
    EXPECT_EQ(calls, 2);
    // Plain calls run on whichever worker takes them: two that hold each other until both have started run
    // on both workers, and each notes the name of its thread.
    Tally tally;
    Rendezvous meeting;
    meeting.expected = 2;
    meeting.names = &tally;
    pool->PostWork(&meeting, MeetTheOthers);
    pool->PostWork(&meeting, MeetTheOthers);
    pool->Synchronise();
    EXPECT_TRUE(meeting.allMet.load());
    pool->Stop(0);
    EXPECT_EQ(tally.names, (std::set<std::string>{"pool zero", "pool one"}));
}

} // namespace
