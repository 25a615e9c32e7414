/*
 * Drives a DeferredCallQueue through Schedule, Tick, RunAll and ReleaseLater and judges it by what
 * its actions leave behind. Most cases point several targets at one log vector, so the order of
 * ids in the log is the order in which the queue ran the entries. Tick counts frames down and runs
 * what comes due, while RunAll runs entries whatever their count. Both walk from the last entry to
 * the first, and the expected logs depend on that. The last cases cover use from several threads
 * and the lifetime of the process-wide pointer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/app/DeferredCallQueue.h"

namespace {

// Each call appends the target's id to the log it points at.
struct Target {
    // Ids differ within a test so that the log tells the targets apart.
    int id;
    // Not owned: the vector has to outlive every queue call that can still run this target.
    std::vector<int>* log;
};

// The action used for most entries. The queue hands back the untyped pointer given to Schedule, so
// that pointer must be a Target.
void Note(void* target)
{
    auto* t = static_cast<Target*>(target);
    t->log->push_back(t->id);
}

// Reports its own destruction through a flag outside the object, since the object can't be asked
// once its last reference is gone.
class Counted : public RefCounted {
public:
    explicit Counted(bool* destroyed) : destroyed(destroyed) {}
    ~Counted() override { *destroyed = true; }

private:
    bool* destroyed;
};

TEST(DeferredCallQueue, EntriesRunOnTheTickWhereTheirFramesComeDue)
{
    DeferredCallQueue queue;
    std::vector<int> log;
    Target a{1, &log}, b{2, &log}, c{3, &log}, never{4, &log};
    queue.Schedule(&a, 1, DeferredCallQueue::Bind(Note));
    queue.Schedule(&b, 2, DeferredCallQueue::Bind(Note));
    queue.Schedule(&c, 1, DeferredCallQueue::Bind(Note));
    queue.Schedule(&never, 0, DeferredCallQueue::Bind(Note));

    queue.Tick();
    // Both entries with 1 frame come due in this tick. The walk meets c before a, hence 3 then 1,
    // while b drops from 2 frames to 1 and stays with the 0-frame entry.
    EXPECT_EQ(log, (std::vector<int>{3, 1})) << "walked from the last entry";
    EXPECT_EQ(queue.Count(), 2u);
    queue.Tick();
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2}));
    for (int i = 0; i < 5; ++i)
        queue.Tick();
    EXPECT_EQ(log.size(), 3u) << "an entry scheduled with 0 frames never comes due";
    EXPECT_EQ(queue.Count(), 1u);
    // RunAll takes no notice of frame counts, so it is what finally runs the entry that ticks pass
    // over.
    queue.RunAll();
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2, 4}));
}

TEST(DeferredCallQueue, StorageStartsAtEightEntriesAndGrowsByHalf)
{
    DeferredCallQueue queue;
    std::vector<int> log;
    Target t{0, &log};
    EXPECT_EQ(queue.Capacity(), 0u);
    for (int i = 0; i < 8; ++i)
        queue.Schedule(&t, 1, DeferredCallQueue::Bind(Note));
    EXPECT_EQ(queue.Capacity(), 8u);
    // The ninth entry no longer fits into 8, so the storage grows by half: 8 + 4 = 12.
    queue.Schedule(&t, 1, DeferredCallQueue::Bind(Note));
    EXPECT_EQ(queue.Capacity(), 12u);
    queue.Tick();
    EXPECT_EQ(log.size(), 9u);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(DeferredCallQueue, ReleaseLaterReleasesAtOnceForZeroFramesAndOtherwiseOnTheLastTick)
{
    DeferredCallQueue queue;
    bool destroyed = false;
    RefPtr<Counted> held(new Counted(&destroyed));
    // This second reference is the one handed to the queue. With 0 frames it is dropped inside the
    // call, which leaves the one that held owns.
    held->AddRef();
    queue.ReleaseLater(held.Get(), 0);
    EXPECT_EQ(held->RefCount(), 1);
    EXPECT_EQ(queue.Count(), 0u);

    // The raw pointer is taken before Reset clears held. After that the queue's reference is the
    // last one, so its release destroys the object.
    Counted* object = held.Get();
    object->AddRef();
    held.Reset();
    queue.ReleaseLater(object, 2);
    queue.Tick();
    EXPECT_FALSE(destroyed);
    queue.Tick();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(DeferredCallQueue, RunAllRunsEverythingFromTheLastAndLeavesTheQueueEmpty)
{
    DeferredCallQueue queue;
    queue.RunAll();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(queue.Capacity(), 0u) << "an empty queue stays untouched";

    std::vector<int> log;
    Target a{1, &log}, b{2, &log}, c{3, &log}, late{9, &log};
    struct Scheduler {
        DeferredCallQueue* queue;
        Target* late;
    } scheduler{&queue, &late};
    queue.Schedule(&a, 5, DeferredCallQueue::Bind(Note));
    // The lambda captures nothing, so the queue and the late target reach it through the struct
    // passed as the entry's target.
    queue.Schedule(&scheduler, 5, DeferredCallQueue::Bind([](void* target) {
                       auto* s = static_cast<Scheduler*>(target);
                       s->late->log->push_back(0);
                       s->queue->Schedule(s->late, 7, DeferredCallQueue::Bind(Note));
                   }));
    queue.Schedule(&b, 5, DeferredCallQueue::Bind(Note));
    queue.Schedule(&c, 0, DeferredCallQueue::Bind(Note));
    queue.RunAll();
    // c and b run first, then the scheduler logs 0 and appends late. That makes late the last
    // entry, so it runs next (9), before the walk gets down to a (1).
    EXPECT_EQ(log, (std::vector<int>{3, 2, 0, 9, 1})) << "what an action schedules runs too";
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(DeferredCallQueue, AnEntryScheduledDuringATickIsNotAdvancedByIt)
{
    DeferredCallQueue queue;
    std::vector<int> log;
    Target first{1, &log}, second{2, &log}, third{3, &log};
    struct Scheduler {
        DeferredCallQueue* queue;
        Target* next;
    } scheduler{&queue, &third};
    queue.Schedule(&first, 2, DeferredCallQueue::Bind(Note));
    queue.Schedule(&scheduler, 1, DeferredCallQueue::Bind([](void* target) {
                       auto* s = static_cast<Scheduler*>(target);
                       s->queue->Schedule(s->next, 1, DeferredCallQueue::Bind(Note));
                   }));
    queue.Schedule(&second, 1, DeferredCallQueue::Bind(Note));

    queue.Tick();
    // The walk runs second, then the scheduler, which appends third with 1 frame. If this tick
    // also counted third down, 3 would already be in the log.
    EXPECT_EQ(log, (std::vector<int>{2}));
    EXPECT_EQ(queue.Count(), 2u) << "the first entry and the one scheduled during the tick";
    queue.Tick();
    // third now sits behind first in the list, so it is met first although it was scheduled later.
    // Both have 1 frame left and run in this tick.
    EXPECT_EQ(log, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(DeferredCallQueue, ProducersOnOtherThreadsAndTheTickingThreadShareTheQueue)
{
    DeferredCallQueue queue;
    EXPECT_EQ(DeferredCallQueue::Instance(), &queue);
    constexpr int kPerProducer = 500;
    std::atomic<int> runs{0};
    std::atomic<bool> producing{true};
    std::thread ticker([&] {
        while (producing.load())
            queue.Tick();
    });
    std::vector<std::thread> producers;
    for (int p = 0; p < 2; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i)
                queue.Schedule(&runs, 1 + (i + p) % 3, DeferredCallQueue::Bind([](void* counter) {
                                   static_cast<std::atomic<int>*>(counter)->fetch_add(1);
                               }));
        });
    for (auto& producer : producers)
        producer.join();
    // The ticker is stopped only after the producers are joined, so scheduling and ticking overlap
    // for as long as there is work to add.
    producing.store(false);
    ticker.join();
    // No delay is longer than 3 frames, so three ticks run whatever the ticker left behind.
    for (int i = 0; i < 3; ++i)
        queue.Tick();
    // An entry lost or run twice in a race would change this sum.
    EXPECT_EQ(runs.load(), 2 * kPerProducer);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(DeferredCallQueue, TheProcessWidePointerFollowsTheQueue)
{
    {
        DeferredCallQueue queue;
        EXPECT_EQ(DeferredCallQueue::Instance(), &queue);
    }
    EXPECT_EQ(DeferredCallQueue::Instance(), nullptr);
}

} // namespace
