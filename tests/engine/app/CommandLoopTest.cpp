#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/app/CommandLoop.h"
#include "engine/app/LoopThread.h"
#include "platform/win32/Thread.h"
#include "support/Eventually.h"
#include "support/WaitWatch.h"

namespace {

constexpr uint32_t kTestType = 20;

// Records the loop-defined records it is handed; a payload is valid when every byte equals its first.
class RecordingLoop : public CommandLoop {
public:
    using CommandLoop::CommandLoop;

    struct Seen {
        uint32_t offset;
        uint32_t payloadSize;
        uint8_t fill;
        bool intact;
    };

    void HandleRecord(CommandRingRecord* record) override
    {
        uint8_t* payload = record->Payload();
        bool intact = true;
        for (uint32_t i = 1; i < record->payloadSize; ++i)
            intact &= payload[i] == payload[0];
        seen.push_back({uint32_t(reinterpret_cast<const uint8_t*>(record) - RingBuffer()), record->payloadSize,
                        record->payloadSize ? payload[0] : uint8_t(0), intact});
    }

    std::vector<Seen> seen;
};

// Reserves and commits a test record whose payload is size bytes of fill.
void Post(CommandLoop& loop, uint32_t size, uint8_t fill)
{
    void* payload = loop.Reserve(kTestType, size);
    ASSERT_NE(payload, nullptr) << size;
    memset(payload, fill, size);
    ASSERT_TRUE(loop.Advance(size));
    loop.Commit();
}

const CommandRingRecord* RecordAt(const CommandLoop& loop, uint32_t offset)
{
    return reinterpret_cast<const CommandRingRecord*>(loop.RingBuffer() + offset);
}

TEST(CommandRing, RecordsAreEightByteAlignedAndAnEmptyPayloadTakesEightBytes)
{
    RecordingLoop loop(4096, false, 0);
    Post(loop, 0, 0);
    EXPECT_EQ(loop.WriteOffset(), 8u);
    Post(loop, 1, 0x11);
    EXPECT_EQ(loop.WriteOffset(), 24u);
    Post(loop, 8, 0x22);
    EXPECT_EQ(loop.WriteOffset(), 40u);

    // A shorter write than reserved: the header records what was written.
    loop.Reserve(kTestType, 100);
    const uint8_t bytes[3] = {5, 5, 5};
    EXPECT_TRUE(loop.Write(bytes, 3));
    EXPECT_FALSE(loop.Advance(98)) << "past the reserved size";
    loop.Commit();
    EXPECT_EQ(RecordAt(loop, 40)->payloadSize, 3u);
    EXPECT_EQ(loop.WriteOffset(), 56u);

    loop.Update();
    ASSERT_EQ(loop.seen.size(), 4u);
    EXPECT_EQ(loop.seen[1].offset, 8u);
    EXPECT_EQ(loop.seen[3].payloadSize, 3u);
    EXPECT_EQ(loop.ReadOffset(), loop.WriteOffset());
}

TEST(CommandRing, RecordThatDoesNotFitBeforeTheEndLeavesAFillerAndStartsAtZero)
{
    RecordingLoop loop(2048, false, 0);
    for (uint8_t i = 1; i <= 3; ++i) {
        Post(loop, 592, i); // 600 bytes each
        loop.Update();
    }
    ASSERT_EQ(loop.WriteOffset(), 1800u);

    Post(loop, 300, 4); // needs 308, 248 remain
    const CommandRingRecord* filler = RecordAt(loop, 1800);
    EXPECT_EQ(filler->type, uint32_t(kRecordSkip));
    EXPECT_EQ(filler->payloadSize, 240u);
    EXPECT_EQ(RecordAt(loop, 0)->type, kTestType);
    EXPECT_EQ(loop.WriteOffset(), 312u);

    loop.Update();
    ASSERT_EQ(loop.seen.size(), 4u);
    EXPECT_EQ(loop.seen[3].offset, 0u);
    EXPECT_EQ(loop.seen[3].payloadSize, 300u);
    EXPECT_TRUE(loop.seen[3].intact);
    EXPECT_EQ(loop.ReadOffset(), 312u);
}

TEST(CommandRing, RecordEndingFewerThanEightBytesBeforeTheEndWrapsWithoutFiller)
{
    RecordingLoop loop(2048, false, 0);
    for (uint8_t i = 1; i <= 3; ++i) {
        Post(loop, 592, i);
        loop.Update();
    }
    Post(loop, 240, 9); // ends exactly at the ring's end
    EXPECT_EQ(loop.WriteOffset(), 0u);
    EXPECT_EQ(RecordAt(loop, 1800)->type, kTestType);
    loop.Update();
    ASSERT_EQ(loop.seen.size(), 4u);
    EXPECT_EQ(loop.seen[3].offset, 1800u);
    EXPECT_EQ(loop.ReadOffset(), 0u);
}

TEST(CommandRing, RefusesPayloadsThatCouldNeverFit)
{
    RecordingLoop loop(2048, false, 0);
    uint32_t largest = loop.MaxPayloadSize();
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, 2048u - CommandLoop::kProducerMargin);
    EXPECT_EQ(loop.Reserve(kTestType, largest + 1), nullptr);
    EXPECT_EQ(loop.Reserve(kTestType, 2048 - 512), nullptr);
    EXPECT_EQ(loop.Reserve(kTestType, 0xFFFFFFF8u), nullptr) << "no unsigned wrap-around";
    EXPECT_EQ(loop.WriteOffset(), 0u);

    RecordingLoop tiny(256, true, 0);
    EXPECT_EQ(tiny.Reserve(kTestType, 0), nullptr);
}

TEST(CommandRing, LargestPayloadFitsAnEmptyRingWhereverTheWriteOffsetStands)
{
    // Every 8-byte position: the tail a wrapping record skips must never make the largest record wait
    // forever on an empty ring.
    RecordingLoop loop(1024, false, 0);
    const uint32_t largest = loop.MaxPayloadSize();
    for (uint32_t step = 0; step < 1024 / 8; ++step) {
        Post(loop, largest, uint8_t(step));
        loop.Update();
        Post(loop, 0, 0); // moves the next start by 8 bytes
        loop.Update();
        Post(loop, largest, uint8_t(step));
        loop.Update();
    }
    for (const auto& seen : loop.seen)
        EXPECT_TRUE(seen.intact);
    EXPECT_EQ(loop.seen.size(), 3u * 128u);
}

TEST(CommandRing, WrappingProducerWaitsInsteadOfOverwritingUnconsumedRecords)
{
    RecordingLoop loop(2048, false, 0);
    Post(loop, 512, 1); // [0, 520)
    loop.Update();      // read offset 520
    Post(loop, 456, 2); // [520, 984)
    Post(loop, 456, 3); // [984, 1448)
    ASSERT_EQ(loop.ReadOffset(), 520u);
    ASSERT_EQ(loop.WriteOffset(), 1448u);
    while (loop.WakeSemaphore().Wait(0)) {
    }

    // 600 bytes need a wrap, and the record at offset 0 would run over the unconsumed one at 520.
    WaitWatch watch;
    std::atomic<int> reserved{0};
    WatchedThread producer(watch, [&] {
        void* payload = loop.Reserve(kTestType, 600);
        reserved = 1;
        memset(payload, 4, 600);
        loop.Advance(600);
        loop.Commit();
    });
    // The wake arrives once the producer has found the ring full; a loaded machine may take a while.
    EXPECT_TRUE(loop.WakeSemaphore().Wait(20000)) << "a blocked producer wakes the consumer";
    // A second wait means the producer looked again after its first and still found no room.
    EXPECT_TRUE(watch.UntilWaiting(producer, 2)) << "the producer must wait for the consumer";
    EXPECT_EQ(reserved.load(), 0);
    EXPECT_FALSE(loop.WakeSemaphore().Wait(0)) << "once per reservation";

    loop.Update(); // takes the two records; now the producer finds room
    producer.Join();
    loop.Update();
    ASSERT_EQ(loop.seen.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(loop.seen[i].intact) << i;
        EXPECT_EQ(loop.seen[i].fill, i + 1);
    }
    EXPECT_EQ(loop.seen[3].offset, 0u);
}

TEST(CommandRing, ManyProducersAcrossWrapsNeverCorruptRecords)
{
    constexpr int kProducers = 4;
    constexpr int kRecordsEach = 150;
    // Each record carries its producer, its number and a pattern derived from both.
    class CheckingLoop : public CommandLoop {
    public:
        CheckingLoop() : CommandLoop(4096, true, CommandLoop::kWaitWithoutLimit) {}
        void HandleRecord(CommandRingRecord* record) override
        {
            uint32_t header[2];
            if (record->payloadSize < 8) {
                ++bad;
                return;
            }
            memcpy(header, record->Payload(), 8);
            uint32_t producer = header[0];
            uint32_t number = header[1];
            if (producer >= kProducers || number != next[producer]) {
                ++bad;
                return;
            }
            ++next[producer];
            for (uint32_t i = 8; i < record->payloadSize; ++i)
                bad += record->Payload()[i] != uint8_t(producer * 31 + number + i);
        }
        uint32_t next[kProducers] = {};
        uint32_t bad = 0;
    };
    RefPtr<CheckingLoop> loop(new CheckingLoop());
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ASSERT_TRUE(thread->Start(nullptr));

    std::thread producers[kProducers];
    for (uint32_t p = 0; p < kProducers; ++p) {
        producers[p] = std::thread([&, p] {
            uint32_t size = 8 + p * 97;
            for (uint32_t n = 0; n < kRecordsEach; ++n) {
                size = 8 + (size * 7 + 13) % (loop->MaxPayloadSize() - 8);
                auto* payload = static_cast<uint8_t*>(loop->Reserve(kTestType, size));
                uint32_t header[2] = {p, n};
                memcpy(payload, header, 8);
                for (uint32_t i = 8; i < size; ++i)
                    payload[i] = uint8_t(p * 31 + n + i);
                loop->Advance(size);
                loop->Commit();
            }
        });
    }
    for (auto& t : producers)
        t.join();
    loop->Synchronise();
    EXPECT_EQ(loop->bad, 0u);
    for (uint32_t p = 0; p < kProducers; ++p)
        EXPECT_EQ(loop->next[p], uint32_t(kRecordsEach)) << p;
    EXPECT_TRUE(thread->Stop());
}

struct CallLog {
    std::atomic<int> calls{0};
    std::atomic<uint32_t> threadId{0};
};

void LogCall(void* context)
{
    auto* log = static_cast<CallLog*>(context);
    log->threadId = GetCurrentThreadId();
    ++log->calls;
}

TEST(CommandLoop, PostedCallRunsOnThePassThatTakesItAndInlineCallsRunAtOnce)
{
    RecordingLoop loop(4096, true, 0);
    CallLog log;
    loop.PostCall(&log, LogCall);
    EXPECT_EQ(log.calls.load(), 0) << "returns at once";
    EXPECT_EQ(RecordAt(loop, 0)->type, uint32_t(kRecordCall));
    EXPECT_EQ(RecordAt(loop, 0)->payloadSize, 12u) << "a callable is three words";
    loop.Update();
    EXPECT_EQ(log.calls.load(), 1);

    RecordingLoop inlineLoop(4096, true, 0);
    inlineLoop.SetInline(true);
    CallLog inlineLog;
    inlineLoop.PostCall(&inlineLog, LogCall);
    EXPECT_EQ(inlineLog.calls.load(), 1);
    EXPECT_EQ(inlineLog.threadId.load(), GetCurrentThreadId());
    EXPECT_EQ(inlineLoop.WriteOffset(), 0u) << "nothing entered the ring";
}

TEST(CommandLoop, BaseRecordsSetTheIdleWaitAndCountIdlePasses)
{
    RecordingLoop loop(4096, false, 0);
    loop.SetIdleWait(30);
    EXPECT_EQ(loop.IdleWait(), 0u);
    loop.Update();
    EXPECT_EQ(loop.IdleWait(), 30u);
    EXPECT_EQ(loop.IdlePasses(), 0u);
    loop.Update();
    loop.Update();
    EXPECT_EQ(loop.IdlePasses(), 2u);
    Post(loop, 4, 1);
    loop.Update();
    EXPECT_EQ(loop.IdlePasses(), 0u);
}

TEST(CommandLoop, PausedLoopTakesNoRecordsUntilResumed)
{
    RecordingLoop loop(4096, false, 0);
    Post(loop, 4, 1);
    while (loop.WakeSemaphore().Wait(0)) {
    }
    loop.PauseUpdates();
    loop.Update();
    EXPECT_TRUE(loop.seen.empty());
    EXPECT_TRUE(loop.WakeSemaphore().Wait(0)) << "a paused pass wakes the next one";
    loop.ResumeUpdates();
    loop.Update();
    EXPECT_EQ(loop.seen.size(), 1u);
}

TEST(CommandLoop, SharedStepSemaphoreCountsCommitsAndCarriedOutRecordsOfBothRings)
{
    RecordingLoop owner(4096, false, 0);
    RecordingLoop sharer(4096, true, 0);
    auto* step = new Semaphore();
    step->Create();
    owner.SetStepSemaphore(step);
    sharer.SetStepSemaphore(step);
    Post(owner, 4, 1);
    Post(sharer, 4, 2);
    Post(sharer, 4, 3);
    sharer.Update(); // takes two counts: one per carried-out record
    owner.Update();
    EXPECT_EQ(owner.seen.size() + sharer.seen.size(), 3u);
    EXPECT_FALSE(step->Wait(0));
    sharer.SetStepSemaphore(nullptr); // only the owner frees it
}

class PassCountingLoop : public CommandLoop {
public:
    PassCountingLoop(uint32_t idleWait) : CommandLoop(8192, true, idleWait) {}
    void Update() override
    {
        CommandLoop::Update();
        {
            std::lock_guard<std::mutex> hold(passLock);
            ++passes;
        }
        passMade.notify_all();
        if (HasStopped())
            lastPassDone = true;
    }
    // Until the loop has made count passes in all (a handshake with its thread); false past the tests'
    // fail-safe.
    bool WaitForPasses(uint32_t count)
    {
        std::unique_lock<std::mutex> hold(passLock);
        return passMade.wait_for(hold, kTestFailSafe, [&] { return passes.load() >= count; });
    }
    std::mutex passLock;
    std::condition_variable passMade;
    void OnStop() override { stopSeenOnLoopThread = IsOnLoopThread(); }
    std::atomic<uint32_t> passes{0};
    std::atomic<bool> lastPassDone{false};
    std::atomic<bool> stopSeenOnLoopThread{false};
};

TEST(LoopThread, StartReturnsAttachedAndStopReturnsAfterTheLastPass)
{
    RefPtr<PassCountingLoop> loop(new PassCountingLoop(CommandLoop::kWaitWithoutLimit));
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ThreadDescriptor descriptor = kDefaultThreadDescriptor;
    descriptor.name = "ZQ TestLoop";
    ASSERT_TRUE(thread->Start(&descriptor));
    EXPECT_EQ(loop->Thread().ThreadId(), thread->Thread().ThreadId());
    EXPECT_FALSE(loop->IsOnLoopThread());

    CallLog log;
    for (int i = 0; i < 50; ++i)
        loop->PostCall(&log, LogCall);
    loop->Synchronise();
    EXPECT_EQ(log.calls.load(), 50);
    EXPECT_EQ(log.threadId.load(), thread->Thread().ThreadId());

    EXPECT_FALSE(loop->IsStopping());
    EXPECT_TRUE(thread->Stop());
    EXPECT_TRUE(loop->IsStopping());
    EXPECT_TRUE(loop->lastPassDone.load());
    EXPECT_TRUE(loop->stopSeenOnLoopThread.load());

    // Records committed after the stop stay in the ring.
    loop->PostCall(&log, LogCall);
    EXPECT_EQ(log.calls.load(), 50);
    EXPECT_NE(loop->ReadOffset(), loop->WriteOffset());
}

TEST(LoopThread, IdleWaitZeroPollsWithoutWaitingForWork)
{
    RefPtr<PassCountingLoop> loop(new PassCountingLoop(0));
    loop->SetWakeOnCommit(false);
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ASSERT_TRUE(thread->Start(nullptr));
    // Nothing is posted and nothing wakes the loop, yet its passes go on.
    uint32_t start = loop->passes.load();
    EXPECT_TRUE(loop->WaitForPasses(start + 1000));
    EXPECT_GT(loop->IdlePasses(), 0u);
    EXPECT_TRUE(thread->Stop());
}

TEST(LoopThread, LoopWithoutIdleLimitSleepsUntilWorkArrives)
{
    WaitWatch watch;
    RefPtr<PassCountingLoop> loop(new PassCountingLoop(CommandLoop::kWaitWithoutLimit));
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ASSERT_TRUE(thread->Start(nullptr));
    uint32_t started = loop->passes.load();
    const DWORD loopThread = thread->Thread().ThreadId();
    ASSERT_TRUE(watch.UntilWaiting(loopThread));
    EXPECT_EQ(watch.WaitMilliseconds(loopThread), INFINITE) << "asleep until woken, not polling";
    EXPECT_LE(loop->passes.load(), started + 2) << "at most the passes its start commits woke";

    // Work wakes it: the synchronise record is taken in a pass of its own.
    uint32_t before = loop->passes.load();
    loop->Synchronise();
    EXPECT_TRUE(watch.Until([&] { return loop->passes.load() > before; }));
    EXPECT_TRUE(thread->Stop());
}

std::atomic<int> pumpCalls{0};
std::atomic<uint32_t> pumpThread{0};

void FakeMessagePump()
{
    pumpThread = GetCurrentThreadId();
    ++pumpCalls;
}

TEST(LoopThread, EveryPassTakesTheThreadsWindowMessagesFirst)
{
    SetLoopMessagePump(FakeMessagePump);
    RefPtr<PassCountingLoop> loop(new PassCountingLoop(CommandLoop::kWaitWithoutLimit));
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ASSERT_TRUE(thread->Start(nullptr));
    loop->Synchronise();
    EXPECT_TRUE(thread->Stop());
    SetLoopMessagePump(nullptr);
    EXPECT_EQ(uint32_t(pumpCalls.load()), loop->passes.load());
    EXPECT_EQ(pumpThread.load(), thread->Thread().ThreadId());
}

} // namespace
