#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "engine/app/RenderLoop.h"
#include "support/engine/ManualEngineClock.h"
#include "support/engine/RenderLoopHarness.h"
#include "support/WaitWatch.h"

namespace {

struct DecodedCommand {
    uint32_t kind;
    uint32_t size;
    bool operator==(const DecodedCommand& other) const { return kind == other.kind && size == other.size; }
};

std::ostream& operator<<(std::ostream& out, const DecodedCommand& command)
{
    return out << "{" << command.kind << ", " << command.size << "}";
}

// The command headers of a block, up to and including its end or sync marker.
std::vector<DecodedCommand> Decode(const std::vector<uint8_t>& block)
{
    std::vector<DecodedCommand> commands;
    size_t offset = 0;
    while (offset + sizeof(RenderCommandHeader) <= block.size()) {
        RenderCommandHeader header;
        memcpy(&header, block.data() + offset, sizeof(header));
        commands.push_back({header.kind, header.size});
        if (header.kind == kRenderCommandEnd || header.kind == kRenderCommandSync)
            break;
        offset = (offset + sizeof(header) + header.size + 7) & ~size_t(7);
    }
    return commands;
}

// A kind-1 command's extra bytes: a length word, then a pattern that its function reads back.
struct CallBytes {
    std::atomic<int> calls{0};
    std::atomic<int> damaged{0};
};

uint8_t PatternByte(uint32_t i)
{
    return uint8_t(i * 7 + 1);
}

void ReadBack(void* context, RenderLoop& reader)
{
    auto* check = static_cast<CallBytes*>(context);
    uint32_t extra = 0;
    std::vector<uint8_t> bytes;
    bool intact = reader.Read(&extra, sizeof(extra)) && extra >= sizeof(extra);
    if (intact) {
        bytes.resize(extra - sizeof(extra));
        intact = reader.Read(bytes.data(), uint32_t(bytes.size()));
    }
    for (uint32_t i = 0; intact && i < bytes.size(); ++i)
        intact = bytes[i] == PatternByte(i);
    if (!intact)
        check->damaged.fetch_add(1);
    check->calls.fetch_add(1);
}

// A kind-1 command of 8 + extra payload bytes (extra >= 4).
bool WriteCall(RenderLoop& loop, CallBytes* check, uint32_t extra)
{
    RenderLoop* writer = loop.BeginCallCommand(check, ReadBack, extra);
    if (writer == nullptr)
        return false;
    std::vector<uint8_t> pattern(extra - sizeof(extra));
    for (uint32_t i = 0; i < pattern.size(); ++i)
        pattern[i] = PatternByte(i);
    return writer->Write(&extra, sizeof(extra)) && writer->Write(pattern.data(), uint32_t(pattern.size()));
}

// A job of a set number of steps. onStep stands for the work of a step: slow work, or time passing on the
// test's clock.
class StepJob : public RenderJob {
public:
    StepJob(bool inlineJob, uint32_t steps, uint32_t cost, bool wantsEvent = false)
        : RenderJob(inlineJob), steps(steps), cost(cost)
    {
        SetWantsEvent(wantsEvent);
    }
    ~StepJob() override { Wait(); }

    uint32_t Cost() override { return cost; }
    bool ExecuteStep() override
    {
        if (onStep)
            onStep();
        uint32_t n = taken.fetch_add(1) + 1;
        if (n < steps)
            return false;
        if (onFinish)
            onFinish();
        return true;
    }

    std::atomic<uint32_t> taken{0};
    std::function<void()> onStep;
    std::function<void()> onFinish;
    // The test sets waitReturned once its wait for the job has returned; HoldUntilWaiting's last step
    // copies it into returnedBeforeTheEnd.
    std::atomic<bool> waitReturned{false};
    std::atomic<bool> returnedBeforeTheEnd{false};

private:
    uint32_t steps;
    uint32_t cost;
};

// Holds the job's first step on the render thread until the thread waiter is waiting (for the job, as the
// test arranges), and notes at its last step whether the test has seen the wait return: a wait that ended
// before the job did would let it.
void HoldUntilWaiting(WaitWatch& watch, DWORD waiter, StepJob& job)
{
    job.onStep = [&watch, waiter, &job] {
        if (job.taken.load() == 0)
            watch.Until([&] { return watch.IsWaiting(waiter); });
    };
    job.onFinish = [&job] { job.returnedBeforeTheEnd.store(job.waitReturned.load()); };
}

TEST(RenderLoop, DeviceStartsFirstAndShutsDownLastOnTheRenderThreadAfterQueuedJobs)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    EXPECT_EQ(r.device->begun.load(), 1u) << "Start returns after the device's start-up ran";
    EXPECT_NE(r.device->beginThread.load(), GetCurrentThreadId());
    EXPECT_EQ(RenderLoop::Instance(), r.loop.Get());

    // Twenty slices, queued from another thread; the first holds the render thread until the loop is told
    // to stop, so that the job can only be finished by the stop.
    WaitWatch watch;
    std::atomic<bool> stopping{false};
    StepJob job(false, 20, RenderLoop::kJobCostLimit);
    job.onStep = [&] { watch.Until([&] { return stopping.load(); }); };
    uint32_t endedBeforeJobFinished = 99;
    job.onFinish = [&] { endedBeforeJobFinished = r.device->ended.load(); };
    std::thread([&] { EXPECT_TRUE(job.Submit(false)); }).join();
    stopping = true;
    watch.Poke();
    r.Stop();

    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(job.taken.load(), 20u);
    EXPECT_EQ(endedBeforeJobFinished, 0u) << "the device shuts down after the queued jobs";
    EXPECT_EQ(r.device->ended.load(), 1u);
    EXPECT_EQ(r.device->endThread.load(), r.device->beginThread.load());
    EXPECT_FALSE(r.loop->IsBlockOpen());
    EXPECT_EQ(r.loop->CommandsWritten(), r.loop->CommandsExecuted());
}

TEST(RenderCommandBlock, ACommandWithoutRoomClosesTheBlockAndGoesFirstIntoTheNext)
{
    struct Case {
        uint32_t bytesLeft;
        uint32_t payload;
        bool moves;
    };
    // A command needs its payload + 20 bytes of room.
    const Case cases[] = {{600, 65000, true}, {600, 580, false}, {600, 581, true}, {4096, 4076, false}};

    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytesLeft << " left, payload " << c.payload);
        loop.FlushBatch(true);
        r.loop->ForgetBlocks();
        const uint32_t written = loop.CommandsWritten();

        CallBytes check;
        const uint32_t fillerPayload = RenderLoop::kBlockBytes - sizeof(RenderCommandHeader) - c.bytesLeft;
        ASSERT_TRUE(WriteCall(loop, &check, fillerPayload - 8));
        ASSERT_TRUE(WriteCall(loop, &check, c.payload - 8));
        loop.FlushBatch(true);

        EXPECT_EQ(check.calls.load(), 2);
        EXPECT_EQ(check.damaged.load(), 0);
        auto blocks = r.loop->Blocks();
        const DecodedCommand filler = {kRenderCommandCall, fillerPayload};
        const DecodedCommand command = {kRenderCommandCall, c.payload};
        const DecodedCommand end = {kRenderCommandEnd, 0};
        const DecodedCommand sync = {kRenderCommandSync, 0};
        if (c.moves) {
            ASSERT_EQ(blocks.size(), 2u);
            EXPECT_EQ(Decode(blocks[0]), (std::vector<DecodedCommand>{filler, end}));
            EXPECT_EQ(Decode(blocks[1]), (std::vector<DecodedCommand>{command, sync}));
        } else {
            ASSERT_EQ(blocks.size(), 1u);
            EXPECT_EQ(Decode(blocks[0]), (std::vector<DecodedCommand>{filler, command, sync}));
        }
        EXPECT_EQ(loop.CommandsWritten() - written, c.moves ? 4u : 3u);
        EXPECT_EQ(loop.CommandsExecuted(), loop.CommandsWritten());
    }
}

TEST(RenderCommandBlock, RefusesACommandLargerThanABlockCanHold)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    CallBytes check;
    ASSERT_TRUE(WriteCall(loop, &check, 100));
    const uint32_t written = loop.CommandsWritten();

    EXPECT_EQ(loop.BeginBatchCommand(kRenderCommandObject, RenderLoop::kMaxCommandBytes + 1), nullptr);
    EXPECT_EQ(loop.BeginCallCommand(&check, ReadBack, RenderLoop::kMaxCommandBytes - 7), nullptr);
    EXPECT_EQ(loop.BeginCallCommand(&check, ReadBack, 0xFFFFFFFCu), nullptr);
    EXPECT_EQ(loop.BeginBatchCommand(kRenderCommandObject, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(loop.CommandsWritten(), written) << "a refused command writes nothing";

    // The largest command fills a fresh block exactly, with its sync marker.
    r.loop->ForgetBlocks();
    ASSERT_TRUE(WriteCall(loop, &check, RenderLoop::kMaxCommandBytes - 8));
    loop.FlushBatch(true);
    EXPECT_EQ(check.calls.load(), 2);
    EXPECT_EQ(check.damaged.load(), 0);
    auto blocks = r.loop->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].size(), RenderLoop::kBlockBytes);
    const std::vector<DecodedCommand> expected = {{kRenderCommandCall, RenderLoop::kMaxCommandBytes},
                                                  {kRenderCommandSync, 0}};
    EXPECT_EQ(Decode(blocks[1]), expected);
}

TEST(RenderCommandBlock, SubmittingAnEmptyBlockDoesNothing)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    RenderLog log;
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "drawn"));
    const uint32_t offset = loop.WriteOffset();
    const uint32_t written = loop.CommandsWritten();

    loop.SubmitBatch();
    const uint32_t submittedOffset = loop.WriteOffset();
    EXPECT_NE(submittedOffset, offset);
    EXPECT_EQ(loop.CommandsWritten(), written + 1) << "the end marker";

    loop.SubmitBatch();
    loop.FlushBatch(false);
    EXPECT_EQ(loop.WriteOffset(), submittedOffset);
    EXPECT_EQ(loop.CommandsWritten(), written + 1);
    loop.FlushBatch(true);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"drawn"}));
}

TEST(RenderCommandBlock, FlushWithWaitReturnsAfterEveryEarlierCommandAndQueuedJob)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    RenderLog log;
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "command"));
    // Fifty slices, the first held until the flush waits: without the flush draining the job ring it could
    // not be done on return.
    WaitWatch watch;
    const DWORD flusher = GetCurrentThreadId();
    StepJob job(false, 50, RenderLoop::kJobCostLimit);
    HoldUntilWaiting(watch, flusher, job);
    std::thread([&] { EXPECT_TRUE(job.Submit(false)); }).join();

    loop.FlushBatch(true);
    job.waitReturned.store(true);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"command"}));
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(job.taken.load(), 50u);
    EXPECT_FALSE(job.returnedBeforeTheEnd.load()) << "the flush returned before the job's last step";
    EXPECT_EQ(loop.CommandsExecuted(), loop.CommandsWritten());
}

TEST(RenderJob, AQueuedJobRunsOnlyAfterTheCommandsWrittenBeforeIt)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    RenderLog log;
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "command"));

    // A loader thread queues a job while the main thread's command is still in the open block.
    StepJob job(false, 1, 0);
    job.onFinish = [&] { log.Add("job"); };
    std::thread([&] { EXPECT_TRUE(job.Submit(false)); }).join();
    EXPECT_EQ(job.TargetCount(), loop.CommandsWritten());
    // Every render pass looks at the job; with the block still open they all go by idle. The second one
    // from now began after the job was queued.
    WaitWatch watch;
    const uint32_t idle = loop.IdlePasses();
    ASSERT_TRUE(watch.Until([&] { return loop.IdlePasses() >= idle + 2 || job.IsDone(); }));
    EXPECT_FALSE(job.IsDone()) << "the render thread ran it before the commands written ahead of it";

    loop.SubmitBatch();
    job.Wait();
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"command", "job"}));
}

TEST(RenderJob, AnInlineJobRunsAtItsPlaceInTheCommandStream)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    RenderLog log;
    StepJob job(true, 4, 0);
    job.onFinish = [&] { log.Add("job"); };
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "before"));
    ASSERT_TRUE(loop.EnqueueJob(&job, true));
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "after"));
    loop.FlushBatch(true);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"before", "job", "after"}));
    EXPECT_EQ(job.taken.load(), 4u);
}

TEST(RenderJob, WaitReturnsOnceTheRenderThreadHasFinishedTheJob)
{
    struct Case {
        bool inlineJob;
        bool wantsEvent;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    WaitWatch watch;
    const DWORD waiter = GetCurrentThreadId();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inline " << c.inlineJob << ", event " << c.wantsEvent);
        // Each job's first step is held until this thread waits for it, so the wait has work to wait for.
        StepJob job(c.inlineJob, 3, 0, c.wantsEvent);
        HoldUntilWaiting(watch, waiter, job);
        ASSERT_TRUE(job.Submit(true));
        job.waitReturned.store(true);
        EXPECT_TRUE(job.IsDone());
        EXPECT_EQ(job.taken.load(), 3u);
        EXPECT_FALSE(job.returnedBeforeTheEnd.load());

        // Submitted from a thread that waits separately.
        StepJob queued(false, 3, 0, c.wantsEvent);
        HoldUntilWaiting(watch, waiter, queued);
        std::thread([&] { EXPECT_TRUE(queued.Submit(false)); }).join();
        queued.Wait();
        queued.waitReturned.store(true);
        EXPECT_TRUE(queued.IsDone());
        EXPECT_EQ(queued.taken.load(), 3u);
        EXPECT_FALSE(queued.returnedBeforeTheEnd.load());
    }
}

TEST(RenderJob, AJobThatWasNeverHandedOverIsNotWaitedFor)
{
    ASSERT_EQ(RenderLoop::Instance(), nullptr);
    StepJob job(false, 1, 0, true);
    EXPECT_FALSE(job.Submit(true)) << "no render loop";
    job.Wait();
    EXPECT_FALSE(job.IsDone());
    // The destructor's wait returns too.
}

// The loop is driven by the test's own thread here, so the slices can be counted step by step.
TEST(RenderLoop, QueuedJobsRunInSlicesEndedByTheCostLimitOrTheTimeBudget)
{
    ManualEngineClock clock;
    RefPtr<RecordingRenderDevice> device(new RecordingRenderDevice());
    RefPtr<RenderLoop> loop(new RenderLoop(device.Get(), 1 << 20, RenderLoop::kJobRingBytes));

    EXPECT_FALSE(loop->RunJobs(1.0, RenderLoop::kJobCostLimit)) << "nothing queued";
    {
        // Cost 400 a step: a slice of limit 1000 takes three steps. No time passes: only the cost ends them.
        StepJob job(false, 7, 400);
        ASSERT_TRUE(job.Submit(false));
        EXPECT_TRUE(loop->RunJobs(1.0, RenderLoop::kJobCostLimit));
        EXPECT_EQ(job.taken.load(), 3u);
        EXPECT_TRUE(loop->RunJobs(1.0, RenderLoop::kJobCostLimit));
        EXPECT_EQ(job.taken.load(), 6u);
        // The last step ends the job below the limit: the slice finds nothing more and says so.
        EXPECT_FALSE(loop->RunJobs(1.0, RenderLoop::kJobCostLimit));
        EXPECT_TRUE(job.IsDone());
    }
    {
        // Free steps of 4 ms: a slice ends on the step that takes it past its budget, 10 ms for a pass and
        // 5 ms for a present.
        StepJob job(false, 6, 0);
        job.onStep = [&] { clock.AdvanceMilliseconds(4); };
        ASSERT_TRUE(job.Submit(false));
        loop->Update();
        EXPECT_EQ(job.taken.load(), 3u) << "12 ms";
        loop->PresentFrame();
        EXPECT_EQ(job.taken.load(), 5u) << "8 ms";
        EXPECT_TRUE(loop->RunJobs(0.001, RenderLoop::kJobCostLimit)) << "the job is finished, the budget spent";
        EXPECT_TRUE(job.IsDone());
    }
    {
        // Reaching the budget exactly does not end the slice; passing it does.
        StepJob job(false, 6, 0);
        job.onStep = [&] { clock.AdvanceMilliseconds(5); };
        ASSERT_TRUE(job.Submit(false));
        loop->PresentFrame();
        EXPECT_EQ(job.taken.load(), 2u) << "5 ms reach the present's budget, 10 ms pass it";
        loop->Update();
        EXPECT_EQ(job.taken.load(), 5u) << "10 ms reach the pass's budget, 15 ms pass it";
        loop->PresentFrame();
        EXPECT_TRUE(job.IsDone());
    }
}

TEST(RenderLoop, AnIdleRenderThreadSleepsAfterSixteenEmptyPassesUntilWorkArrives)
{
    WaitWatch watch;
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    const DWORD renderThread = r.device->beginThread.load();
    // Asleep: in a wait that only a signal ends, so its count cannot move meanwhile.
    auto asleep = [&] { return watch.IsWaiting(renderThread) && watch.WaitMilliseconds(renderThread) == INFINITE; };
    ASSERT_TRUE(watch.Until(asleep));
    EXPECT_EQ(loop.IdlePasses(), 17u);

    RenderLog log;
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "woken"));
    loop.SubmitBatch();
    ASSERT_TRUE(watch.Until([&] { return !log.Entries().empty(); }));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"woken"}));

    // A job queued from another thread wakes it as well.
    ASSERT_TRUE(watch.Until([&] { return loop.IdlePasses() == 17 && asleep(); }));
    StepJob job(false, 1, 0);
    std::thread([&] { EXPECT_TRUE(job.Submit(false)); }).join();
    EXPECT_TRUE(watch.Until([&] { return job.IsDone(); }));
}

struct TickProbe {
    std::atomic<int> runs{0};
    std::atomic<uint32_t> thread{0};
};

void NoteTick(void* target)
{
    auto* probe = static_cast<TickProbe*>(target);
    probe->thread.store(GetCurrentThreadId());
    probe->runs.fetch_add(1);
}

TEST(RenderLoop, EachPresentedFrameReleasesTheFrameWaitAndTicksTheDeferredCalls)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    DeferredCallQueue queue;
    TickProbe first;
    TickProbe second;
    queue.Schedule(&first, 1, DeferredCallQueue::Bind(NoteTick));
    queue.Schedule(&second, 2, DeferredCallQueue::Bind(NoteTick));

    // Nothing posted: the wait only submits the block.
    RenderLog log;
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "frame 1"));
    const uint32_t offset = loop.WriteOffset();
    loop.WaitForFrames();
    EXPECT_NE(loop.WriteOffset(), offset);
    EXPECT_EQ(loop.FramesWaited(), 0u);

    loop.PostFrameDone();
    EXPECT_EQ(loop.FramesPosted(), 1u);
    loop.WaitForFrames();
    EXPECT_EQ(loop.FramesWaited(), 1u);
    EXPECT_EQ(r.device->backBuffer.presents.load(), 1u) << "the wait ends after the present";
    loop.FlushBatch(true);
    EXPECT_EQ(first.runs.load(), 1);
    EXPECT_EQ(first.thread.load(), r.device->beginThread.load()) << "ticked on the render thread";
    EXPECT_EQ(second.runs.load(), 0);

    loop.PostFrameDone();
    loop.WaitForFrames();
    loop.FlushBatch(true);
    EXPECT_EQ(r.device->backBuffer.presents.load(), 2u);
    EXPECT_EQ(first.runs.load(), 1);
    EXPECT_EQ(second.runs.load(), 1);
    EXPECT_EQ(queue.Count(), 0u);
    r.Stop();
}

TEST(RenderLoop, CallSyncResizesOnTheRenderThreadFromTheMainThreadAndFromOthers)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    const uint32_t renderThread = r.device->beginThread.load();

    loop.CallSync(640, 480, 1);
    EXPECT_EQ(r.device->backBuffer.Calls(), (std::vector<std::string>{"resize 640x480 1"}));

    // From another thread the call goes through the main loop, here driven by the test's thread.
    RefPtr<CommandLoop> mainLoop(new CommandLoop(64 << 10, true, 0));
    mainLoop->AttachToCurrentThread();
    RenderLoop::SetMainLoop(mainLoop.Get());
    std::atomic<bool> returned{false};
    WaitWatch watch;
    WatchedThread other(watch, [&] {
        loop.CallSync(800, 600, 0);
        returned.store(true);
    });
    // Once the other thread waits, its call and the synchronisation behind it are in the main loop's ring.
    ASSERT_TRUE(watch.UntilWaiting(other));
    EXPECT_FALSE(returned.load());
    mainLoop->Update();
    other.Join();
    EXPECT_TRUE(returned.load());
    RenderLoop::SetMainLoop(nullptr);
    EXPECT_EQ(r.device->backBuffer.Calls(), (std::vector<std::string>{"resize 640x480 1", "resize 800x600 0"}));
    for (uint32_t thread : r.device->backBuffer.Threads())
        EXPECT_EQ(thread, renderThread);
}

TEST(BackBufferTarget, ItsCommandsCallTheTargetOnTheRenderThreadInOrder)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    BackBufferTarget& target = r.device->backBuffer;
    EXPECT_TRUE(target.WriteCreateDepthBufferCommand(DXGI_FORMAT_R24G8_TYPELESS));
    EXPECT_TRUE(target.WriteBindCommand());
    EXPECT_TRUE(target.WriteClearColorCommand(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(target.WriteClearDepthCommand(D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 7));
    r.loop->FlushBatch(true);
    EXPECT_EQ(r.device->backBuffer.Calls(),
              (std::vector<std::string>{"depth buffer 44", "bind", "clear colour 0.250000 0.500000 0.750000 1.000000",
                                        "clear depth 3 1.000000 7"}));
    r.Stop();
    EXPECT_FALSE(target.WriteBindCommand()) << "no block once the loop has stopped";
}

TEST(BackBufferTarget, DepthBuffersAreOneSampleDepthStencilTexturesWithADepthViewFormat)
{
    const std::pair<DXGI_FORMAT, DXGI_FORMAT> views[] = {
        {DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_D24_UNORM_S8_UINT},
        {DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_D32_FLOAT},
        {DXGI_FORMAT_D24_UNORM_S8_UINT, DXGI_FORMAT_D24_UNORM_S8_UINT},
        {DXGI_FORMAT_R32G8X24_TYPELESS, DXGI_FORMAT_R32G8X24_TYPELESS},
    };
    for (auto [format, view] : views)
        EXPECT_EQ(DepthStencilViewFormat(format), view) << format;

    D3D11_TEXTURE2D_DESC desc = DescribeDepthBuffer(1280, 720, DXGI_FORMAT_R24G8_TYPELESS);
    EXPECT_EQ(desc.Width, 1280u);
    EXPECT_EQ(desc.Height, 720u);
    EXPECT_EQ(desc.MipLevels, 1u);
    EXPECT_EQ(desc.ArraySize, 1u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R24G8_TYPELESS);
    EXPECT_EQ(desc.SampleDesc.Count, 1u);
    EXPECT_EQ(desc.Usage, D3D11_USAGE_DEFAULT);
    EXPECT_EQ(desc.BindFlags, uint32_t(D3D11_BIND_DEPTH_STENCIL));
    EXPECT_EQ(desc.CPUAccessFlags, 0u);

    D3D11_VIEWPORT viewport = FullTargetViewport(1280, 720);
    EXPECT_EQ(viewport.TopLeftX, 0.0f);
    EXPECT_EQ(viewport.TopLeftY, 0.0f);
    EXPECT_EQ(viewport.Width, 1280.0f);
    EXPECT_EQ(viewport.Height, 720.0f);
    EXPECT_EQ(viewport.MinDepth, 0.0f);
    EXPECT_EQ(viewport.MaxDepth, 1.0f);
}

} // namespace
