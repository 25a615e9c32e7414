/*
 * Packs render commands into blocks that the render thread walks in order, and runs queued jobs
 * between the blocks. The owner thread keeps one block open and appends to it; the block is
 * committed when it is full, submitted or flushed, and a new one is opened. A written and an
 * executed counter must advance alike for commands and markers, because a queued job waits until
 * the executed count reaches the written count it was queued at. Frames are paced by a semaphore
 * that WaitForFrames takes once for each present command posted.
 */
#include "engine/app/RenderLoop.h"

#include <cfloat>
#include <cstring>

#include "engine/app/DeferredCallQueue.h"
#include "engine/app/EngineTimer.h"
#include "engine/render/BackBufferTarget.h"
#include "engine/render/CallCommand.h"
#include "platform/win32/Interlocked.h"

namespace {

std::atomic<RenderLoop*> renderLoop{nullptr};
std::atomic<CommandLoop*> mainLoop{nullptr};

constexpr uint32_t kAlignment = 8;

uint32_t PadTo8(uint32_t offset)
{
    // Offset 12 gives 4 and offset 16 gives 0; the outer mask turns the 8 of an aligned offset
    // into 0.
    return (kAlignment - (offset & (kAlignment - 1))) & (kAlignment - 1);
}

void BeginDeviceThread(RenderDevice* device)
{
    if (device)
        device->BeginRenderThread();
}

void PresentOnRenderThread(RenderLoop* loop)
{
    loop->PresentFrame();
}

} // namespace

// CallSync from another thread, carried out on the main loop's thread.
class RenderLoop::CallSyncCallable final : public LoopCallableBase {
public:
    CallSyncCallable(RenderLoop* loop, const BackBufferSize& size) : loop(loop), size(size) {}
    uint32_t Size() const override { return sizeof(*this); }
    uint32_t Invoke() override
    {
        loop->CallSyncHere(size);
        return sizeof(*this);
    }

private:
    RenderLoop* loop;
    BackBufferSize size;
};

static_assert(sizeof(RenderCallCommand<RenderLoop>) == 12, "the present command");

RenderLoop::RenderLoop(RenderDevice* device, uint32_t ringSize, uint32_t jobRingSize)
    : CommandLoop(ringSize, false, 0), device(device)
{
    owner.AttachToCurrentThread();
    SetWakeOnCommit(false);
    // Both loops get the same semaphore, so the one wait in Update also ends when a job is queued.
    auto* step = new Semaphore();
    step->Create();
    SetStepSemaphore(step);
    frameSemaphore.Create();
    jobRing = new RenderJobRing(jobRingSize);
    jobRing->SetStepSemaphore(step);
    renderLoop.store(this);
}

RenderLoop::~RenderLoop()
{
    RenderLoop* self = this;
    // Clears the instance only if it is still this loop, so a loop made later stays registered.
    renderLoop.compare_exchange_strong(self, nullptr);
    // The step semaphore is the render loop's to free.
    jobRing->SetStepSemaphore(nullptr);
    jobRing.Reset();
    frameSemaphore.Close();
}

RenderLoop* RenderLoop::Instance()
{
    return renderLoop.load();
}

void RenderLoop::SetMainLoop(CommandLoop* loop)
{
    mainLoop.store(loop);
}

void RenderLoop::Start(bool wait)
{
    CommandLoop::Start(wait);
    jobRing->Start(true);
    if (!OpenBlock())
        return;
    // The device's thread start goes in the first block, ahead of whatever the caller writes next.
    WriteCommand<RenderCallCommand<RenderDevice>>(device.Get(), BeginDeviceThread);
    FlushBatch(wait);
}

void RenderLoop::Stop(uint32_t count)
{
    if (blockOpen) {
        PostStopRenderLoop(this);
        FlushBatch(true);
        // The flush has opened a fresh block. It is closed with just an end marker, so that no
        // reserved record is left uncommitted when the base loop stops.
        if (blockOpen) {
            WriteMarker(kRenderCommandEnd);
            Commit();
            blockOpen = 0;
        }
    }
    CommandLoop::Stop(count);
}

void RenderLoop::Update()
{
    CommandLoop::Update();
    if (IdlePasses() > kIdlePassesBeforeSleep) {
        // The count taken by the wait is put back at once, because it belongs to a queued job and
        // FinishQueuedJob takes it later. The thread therefore sleeps only while the count is
        // zero.
        stepSemaphore->Wait();
        stepSemaphore->Release();
    }
    RunJobs(kPassJobSeconds, kJobCostLimit);
}

bool RenderLoop::OpenBlock()
{
    blockOpen = Reserve(kRecordRenderBlock, kBlockBytes) != nullptr;
    return blockOpen != 0;
}

void RenderLoop::AlignBlock()
{
    Advance(PadTo8(bytesWritten));
}

void RenderLoop::WriteMarker(uint32_t kind)
{
    AlignBlock();
    // HandleRecord counts markers as executed too. Left out here, the executed count would run
    // ahead and queued jobs would start before the commands they wait for.
    commandsWritten.fetch_add(1);
    RenderCommandHeader marker = {kind, 0};
    Write(&marker, sizeof(marker));
}

// Returns the payload address without moving past it: BeginCallCommand moves on by writing,
// BeginBatchCommand by advancing over the whole size.
void* RenderLoop::BeginCommand(uint32_t kind, uint32_t size)
{
    if (!blockOpen || size > kMaxCommandBytes)
        return nullptr;
    AlignBlock();
    // A command is never split: one that does not fit goes whole into a new block. The slack
    // leaves room for its header and for the closing marker with its padding.
    if (bytesRemaining < size + kBlockSlack) {
        WriteMarker(kRenderCommandEnd);
        Commit();
        if (!OpenBlock())
            return nullptr;
    }
    commandsWritten.fetch_add(1);
    RenderCommandHeader header = {kind, size};
    Write(&header, sizeof(header));
    return producerCursor;
}

void* RenderLoop::BeginBatchCommand(uint32_t kind, uint32_t size)
{
    void* payload = BeginCommand(kind, size);
    if (payload)
        Advance(size);
    return payload;
}

RenderLoop* RenderLoop::BeginCallCommand(void* context, CallFunction function, uint32_t extraBytes)
{
    // Tested before the sum, which could wrap: with 4-byte pointers, 0xFFFFFFFC extra bytes plus 8
    // gives 4 and would pass BeginCommand's limit.
    if (extraBytes > kMaxCommandBytes - 2 * sizeof(void*)
        || BeginCommand(kRenderCommandCall, 2 * sizeof(void*) + extraBytes) == nullptr)
        return nullptr;
    Write(&context, sizeof(context));
    Write(&function, sizeof(function));
    return this;
}

void RenderLoop::SubmitBatch()
{
    if (!blockOpen || bytesWritten == 0)
        return;
    WriteMarker(kRenderCommandEnd);
    Commit();
    OpenBlock();
}

void RenderLoop::FlushBatch(bool wait)
{
    if (!wait) {
        SubmitBatch();
        return;
    }
    if (!blockOpen)
        return;
    // An empty block is flushed as well, since earlier blocks and queued jobs may still be
    // running. The marker has the jobs drained before the render thread reaches the sync record
    // that ends the wait below.
    WriteMarker(kRenderCommandSync);
    Commit();
    if (PostEmpty(kRecordSync))
        sync.Wait();
    OpenBlock();
}

bool RenderLoop::Read(void* out, uint32_t size)
{
    // A read that does not fit consumes nothing.
    if (consumerRecord == nullptr || size > consumerRemaining)
        return false;
    memcpy(out, consumerCursor, size);
    consumerCursor += size;
    consumerRemaining -= size;
    return true;
}

void RenderLoop::HandleRecord(CommandRingRecord* record)
{
    if (record->type != kRecordRenderBlock)
        return;
    const uint8_t* start = record->Payload();
    for (bool ended = false; !ended;) {
        // Padding is measured from the start of the block, as the producer measures it in
        // AlignBlock; the two must agree or headers are read from the wrong place.
        uint32_t pad = PadTo8(uint32_t(consumerCursor - start));
        // A block always ends with a marker; this only guards against walking past a block without one.
        if (consumerRemaining < pad + sizeof(RenderCommandHeader))
            break;
        consumerCursor += pad;
        consumerRemaining -= pad;
        RenderCommandHeader header = {};
        Read(&header, sizeof(header));

        switch (header.kind) {
        case kRenderCommandObject: {
            auto* command = reinterpret_cast<RenderCommand*>(consumerCursor);
            // The returned size is what moves the cursor to the next command, cut to what is left
            // in the block.
            uint32_t size = command->Execute();
            command->~RenderCommand();
            size = size < consumerRemaining ? size : consumerRemaining;
            consumerCursor += size;
            consumerRemaining -= size;
            break;
        }
        case kRenderCommandCall: {
            void* context;
            CallFunction function;
            if (!Read(&context, sizeof(context)) || !Read(&function, sizeof(function))) {
                ended = true;
                break;
            }
            // The function must read all its extra bytes. The header's size is not used to skip
            // them, so leftovers would be taken for the next header.
            function(context, *this);
            break;
        }
        case kRenderCommandJob: {
            RenderJob* job;
            if (Read(&job, sizeof(job)))
                RunInlineJob(job);
            else
                ended = true;
            break;
        }
        case kRenderCommandSync:
            DrainJobs();
            ended = true;
            break;
        default: // the end marker; no command after an unknown kind can be found
            ended = true;
            break;
        }
        commandsExecuted.fetch_add(1);
    }
}

void RenderLoop::RunInlineJob(RenderJob* job)
{
    // Steps run back to back without a budget, so the commands after the job find it finished.
    while (!job->ExecuteStep()) {
    }
    job->Complete();
}

void RenderLoop::FinishQueuedJob(RenderJob* job)
{
    // Cleared first, because Complete may delete the job.
    jobRing->ClearCurrentJob();
    job->Complete();
    // Takes back the release EnqueueJob made for this job. If the job finishes before the producer
    // gets that far, this waits for it.
    stepSemaphore->Wait();
}

RenderLoop::JobSlice RenderLoop::RunJobSlice(double budgetSeconds, uint64_t costLimit)
{
    Stopwatch watch;
    bool timing = false;
    uint64_t cost = 0;
    for (;;) {
        bool dispatched = jobRing->CurrentJob() == nullptr && jobRing->DispatchOne();
        RenderJob* job = jobRing->CurrentJob();
        if (job == nullptr) {
            // A dispatched record that brought no job, such as an attach or sync, is passed over
            // and the next one is tried.
            if (!dispatched)
                return JobSlice::Idle;
            continue;
        }
        if (!timing) {
            watch.Start(false);
            timing = true;
        }
        // Compared as a distance, so the counters may wrap.
        if (int32_t(job->targetCount - commandsExecuted.load()) > 0)
            return JobSlice::Blocked;
        cost += job->Cost();
        if (job->ExecuteStep())
            FinishQueuedJob(job);
        // Limits are tested after a step, so a runnable job always advances: with a limit of 100
        // and steps costing 60, the slice yields after the second.
        if (cost >= costLimit || watch.ElapsedSeconds() > budgetSeconds)
            return JobSlice::Yielded;
    }
}

bool RenderLoop::RunJobs(double budgetSeconds, uint32_t costLimit)
{
    return RunJobSlice(budgetSeconds, costLimit) != JobSlice::Idle;
}

void RenderLoop::DrainJobs()
{
    // Counts the sync marker being handled ahead of time. If it is the tenth command, a job queued
    // at count 10 would otherwise stay blocked at 9. The raise is undone below, as HandleRecord
    // adds the marker itself.
    commandsExecuted.fetch_add(1);
    while (RunJobSlice(DBL_MAX, UINT64_MAX) == JobSlice::Yielded) {
    }
    commandsExecuted.fetch_sub(1);
}

bool RenderLoop::EnqueueJob(RenderJob* job, bool inlineJob)
{
    if (inlineJob) {
        void* payload = BeginBatchCommand(kRenderCommandJob, sizeof(job));
        if (payload == nullptr)
            return false;
        memcpy(payload, &job, sizeof(job));
        return true;
    }
    // Includes commands in the block still open, so the job stays blocked until the owner thread
    // submits that block.
    job->targetCount = commandsWritten.load();
    if (!jobRing->Post(job))
        return false;
    stepSemaphore->Release();
    return true;
}

void RenderLoop::PostFrameDone()
{
    // Counted only when the command was written; otherwise WaitForFrames would wait for a frame
    // that never comes.
    if (WriteCommand<RenderCallCommand<RenderLoop>>(this, PresentOnRenderThread))
        ++framesPosted;
}

void RenderLoop::WaitForFrames()
{
    // The present commands may still be in the open block, and waiting without submitting them
    // would not end.
    SubmitBatch();
    while (framesWaited < framesPosted) {
        ++framesWaited;
        frameSemaphore.Wait();
    }
}

void RenderLoop::SignalFrameDone()
{
    MemoryBarrier();
    frameSemaphore.Release();
    if (DeferredCallQueue* queue = DeferredCallQueue::Instance())
        queue->Tick();
}

void RenderLoop::PresentFrame()
{
    BackBufferTarget* target = device ? device->BackBuffer() : nullptr;
    if (target)
        target->Present();
    else
        SignalFrameDone(); // no swap chain to present: the frame is still done
    RunJobs(kPresentJobSeconds, kJobCostLimit);
}

void RenderLoop::CallSync(uint32_t width, uint32_t height, uint32_t flag)
{
    BackBufferSize size = {width, height, flag};
    CommandLoop* main = mainLoop.load();
    // With no main loop set, or already on the owner thread, the resize is posted directly; any
    // other thread hands it to the main loop and waits.
    if (main == nullptr || IsOnOwnerThread()) {
        CallSyncHere(size);
        return;
    }
    // A call record whatever the main loop's inline flag: it must run on the main loop's thread.
    if (void* payload = main->Reserve(kRecordCall, sizeof(CallSyncCallable))) {
        new (payload) CallSyncCallable(this, size);
        main->Advance(sizeof(CallSyncCallable));
        main->Commit();
    }
    main->Synchronise();
}

void RenderLoop::CallSyncHere(const BackBufferSize& size)
{
    PostResizeMainTarget(this, size);
    // Returns after the render thread has carried out the resize.
    FlushBatch(true);
}
