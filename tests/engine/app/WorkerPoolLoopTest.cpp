#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "engine/app/WorkerPoolLoop.h"
#include "support/Eventually.h"

namespace {

struct Tally {
    std::atomic<int> done{0};
    std::mutex lock;
    std::set<uint32_t> threads;
    std::set<std::string> names;
};

void CountWork(void* context)
{
    auto* tally = static_cast<Tally*>(context);
    {
        std::lock_guard<std::mutex> hold(tally->lock);
        tally->threads.insert(GetCurrentThreadId());
    }
    ++tally->done;
}

// Holds every worker until all of them have arrived, which only works when they run side by side.
struct Rendezvous {
    std::atomic<int> arrived{0};
    int expected = 0;
    std::atomic<bool> allMet{false};
};

void MeetTheOthers(void* context)
{
    auto* meeting = static_cast<Rendezvous*>(context);
    ++meeting->arrived;
    if (Eventually([&] { return meeting->arrived.load() >= meeting->expected; }))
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
    Eventually([&] { return meeting.arrived.load() >= 3; });
    pool->Synchronise();
    EXPECT_TRUE(meeting.allMet.load()) << "three work items held each other until all had started";

    Tally tally;
    for (int i = 0; i < 500; ++i)
        pool->PostWork(&tally, CountWork);
    Eventually([&] { return tally.done.load() >= 500; });
    EXPECT_EQ(tally.done.load(), 500);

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

void RecordName(void* context)
{
    auto* tally = static_cast<Tally*>(context);
    char name[32];
    pthread_getname_np(pthread_self(), name, sizeof(name));
    std::lock_guard<std::mutex> hold(tally->lock);
    tally->names.insert(name);
}

TEST(WorkerPoolLoop, DescribeCallbackAdjustsEachThreadsDescriptor)
{
    RefPtr<WorkerPoolLoop> pool(new WorkerPoolLoop(8192, true));
    int calls = 0;
    ASSERT_TRUE(pool->StartThreads(2, NameFromIndex, &calls));
    EXPECT_EQ(calls, 2);
    // Plain calls run on whichever worker takes them; work until both names show.
    Tally tally;
    Eventually([&] {
        pool->PostWork(&tally, RecordName);
        pool->Synchronise();
        std::lock_guard<std::mutex> hold(tally.lock);
        return tally.names.size() == 2;
    });
    pool->Stop(0);
    EXPECT_EQ(tally.names, (std::set<std::string>{"pool zero", "pool one"}));
}

} // namespace
