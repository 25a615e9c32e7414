#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/Event.h"
#include "engine/app/LoopThread.h"
#include "engine/render/CallCommand.h"
#include "platform/win32/Thread.h"
#include "support/engine/RenderLoopHarness.h"

namespace {

// The payload sizes of the kind-0 entries of the walked blocks, in order.
std::vector<uint32_t> CommandSizes(const std::vector<std::vector<uint8_t>>& blocks)
{
    std::vector<uint32_t> sizes;
    for (const std::vector<uint8_t>& block : blocks) {
        size_t at = 0;
        while (at + sizeof(RenderCommandHeader) <= block.size()) {
            RenderCommandHeader header;
            memcpy(&header, block.data() + at, sizeof(header));
            if (header.kind == kRenderCommandEnd || header.kind == kRenderCommandSync)
                break;
            if (header.kind == kRenderCommandObject)
                sizes.push_back(header.size);
            at = (at + sizeof(header) + header.size + 7) & ~size_t(7);
        }
    }
    return sizes;
}

struct CallTarget {
    RenderLog log;
    std::atomic<uint32_t> thread{0};
};

std::string Words(const void* record, uint32_t count)
{
    uint32_t words[4];
    memcpy(words, record, count * 4);
    std::string text;
    for (uint32_t i = 0; i < count; ++i)
        text += " " + std::to_string(words[i]);
    return text;
}

} // namespace

TEST(CallCommand, CallsRunOnTheRenderThreadInOrderWithTheirOwnCopyOfTheRecord)
{
    RunningRenderLoop running;
    ASSERT_TRUE(running.Start());
    RenderLoop* loop = running.loop.Get();
    loop->FlushBatch(true);
    running.loop->ForgetBlocks();

    CallTarget target;
    uint32_t record[4] = {1, 2, 3, 4};
    EXPECT_TRUE(PostCallCommand(loop, {&target, [](void* t) {
                                           auto* self = static_cast<CallTarget*>(t);
                                           self->thread.store(GetCurrentThreadId());
                                           self->log.Add("bare");
                                       }}));
    EXPECT_TRUE(PostCallCommand12(
        loop, {&target, [](void* t, void* r) { static_cast<CallTarget*>(t)->log.Add("12" + Words(r, 3)); }}, record));
    record[0] = 9; // the poster may reuse its record at once
    EXPECT_TRUE(PostCallCommand16(
        loop, {&target, [](void* t, void* r) { static_cast<CallTarget*>(t)->log.Add("16" + Words(r, 4)); }}, record));
    EXPECT_TRUE(PostResizeMainTarget(loop, BackBufferSize{800, 600, 1}));
    record[1] = 0;
    loop->FlushBatch(true);

    EXPECT_EQ(target.log.Entries(), (std::vector<std::string>{"bare", "12 1 2 3", "16 9 2 3 4"}));
    EXPECT_EQ(target.thread.load(), running.device->beginThread.load());
    EXPECT_EQ(running.device->backBuffer.Calls().back(), "resize 800x600 1");
    EXPECT_EQ(CommandSizes(running.loop->Blocks()), (std::vector<uint32_t>{12, 24, 28, 16}));

    running.loop->ForgetBlocks();
    running.Stop();
    EXPECT_EQ(CommandSizes(running.loop->Blocks()), std::vector<uint32_t>{8}) << "the stop command ends the loop";
    EXPECT_EQ(running.device->ended.load(), 1u);
}

TEST(CallCommand, MemberCallsReachTheTargetsOperation)
{
    struct Counter {
        void Bump() { ++count; }
        void Take(void* record) { count += *static_cast<uint32_t*>(record); }
        uint32_t count = 0;
    } counter;
    CallCommand bare({&counter, CallMember<Counter, &Counter::Bump>});
    uint32_t record[3] = {40, 0, 0};
    CallCommand12 withRecord({&counter, CallMemberWithRecord<Counter, &Counter::Take>}, record);
    EXPECT_EQ(bare.Execute(), 12u);
    EXPECT_EQ(withRecord.Execute(), 24u);
    EXPECT_EQ(counter.count, 41u);
}

TEST(CallCommand, ResizeMainTargetWithoutADeviceDoesNothingAndStillReportsItsSize)
{
    ASSERT_EQ(RenderLoop::Instance(), nullptr);
    ResizeMainTargetCommand command(BackBufferSize{640, 480, 0});
    EXPECT_EQ(command.Execute(), 16u);

    RefPtr<RenderLoop> deviceless = new RenderLoop(nullptr, 1 << 16, RenderLoop::kJobRingBytes);
    EXPECT_EQ(command.Execute(), 16u);
}

TEST(CommandLoop, PostCall12RunsAtOnceOnTheLoopsThreadAndIsPostedFromOthers)
{
    RefPtr<CommandLoop> loop(new CommandLoop(4096, true, CommandLoop::kWaitWithoutLimit));
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    ASSERT_TRUE(thread->Start(nullptr));

    struct Probe {
        CommandLoop* loop;
        std::atomic<uint32_t> sum{0};
        std::atomic<uint32_t> thread{0};
        std::atomic<uint32_t> inlineResult{0};
        std::atomic<uint32_t> writeBefore{0};
        std::atomic<uint32_t> writeAfter{0};
        Event measured;
    } probe;
    probe.measured.Create();
    probe.loop = loop.Get();
    auto add = [](void* target, void* record) -> uint32_t {
        auto* p = static_cast<Probe*>(target);
        uint32_t words[3];
        memcpy(words, record, sizeof(words));
        p->sum += words[0] + words[1] + words[2];
        p->thread = GetCurrentThreadId();
        return 7;
    };

    // From another thread: one call record of 24 bytes, run later on the loop's thread.
    uint32_t offset = loop->WriteOffset();
    uint32_t record[3] = {1, 2, 3};
    EXPECT_EQ(loop->PostCall12(&probe, add, record), 0u);
    CommandRingRecord header;
    memcpy(&header, loop->RingBuffer() + offset, sizeof(header));
    EXPECT_EQ(header.type, uint32_t(kRecordCall));
    EXPECT_EQ(header.payloadSize, 24u);
    loop->Synchronise();
    EXPECT_EQ(probe.sum.load(), 6u);
    EXPECT_NE(probe.thread.load(), GetCurrentThreadId());
    uint32_t loopThread = probe.thread.load();

    // From the loop's own thread: at once, with its result, and nothing enters the ring.
    loop->PostCall(&probe, [](void* target) {
        auto* p = static_cast<Probe*>(target);
        uint32_t inner[3] = {10, 20, 30};
        p->writeBefore = p->loop->WriteOffset();
        p->inlineResult = p->loop->PostCall12(p, [](void* t, void* r) -> uint32_t {
            static_cast<Probe*>(t)->sum += static_cast<uint32_t*>(r)[2];
            return 99;
        }, inner);
        p->writeAfter = p->loop->WriteOffset();
        p->measured.Set();
    });
    // Nothing else may write to the ring while the call measures it (a Synchronise would post a record of
    // its own meanwhile): this thread waits for the call itself.
    ASSERT_TRUE(probe.measured.Wait(INFINITE));
    EXPECT_EQ(probe.inlineResult.load(), 99u);
    EXPECT_EQ(probe.sum.load(), 36u);
    EXPECT_EQ(probe.writeBefore.load(), probe.writeAfter.load());
    EXPECT_EQ(probe.thread.load(), loopThread);
    thread->Stop();
}
