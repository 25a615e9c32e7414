#pragma once
// The render thread's loop. The main thread does not post one ring record per draw: it writes render
// commands one after another into an open 64 KB command block that lives inside a type-14 record of the
// loop's ring, and submits the block when it is full, when a frame ends or when it must wait for the render
// thread. The render thread walks each submitted block and executes its commands in order.
//
// A block is a sequence of commands, each at an 8-byte-aligned offset from the block's start: a header
// {u32 kind, u32 payload size} and the payload. Kinds: 0 a RenderCommand in place; 1 context, function and
// the writer's own bytes; 2 a RenderJob pointer, run to completion in place; 3 end of block; 4 sync: drain
// the job ring, then end of block. Between Start and Stop a block is always open: submitting one reserves
// the next at once.
//
// Work from other threads travels as RenderJobs through the job ring (RenderJobRing.h), which the render
// thread drains between blocks in slices: 10 ms after each pass and 5 ms after each present, with a cost
// limit of 1000 a slice. A queued job runs only after every command written before it was queued.
//
// One step semaphore, shared by the ring and the job ring, holds one count per committed record of either
// ring and one more per queued job; the render thread takes one per record it carries out (other than
// skip and stop) and one per finished queued job. An idle render thread sleeps on it after more than 16
// empty passes, so any record committed to either ring wakes it.
//
// Frames: the main thread posts a present command at the end of each frame and, before the next one, waits
// on the frame semaphore once for each frame it posted; the back buffer's present releases it and ticks the
// deferred call queue.
//
// Only the main thread writes commands (the ring has no producer lock); other threads reach the render
// thread through jobs or CallSync.
#include <atomic>
#include <cstdint>
#include <new>

#include "engine/app/CommandLoop.h"
#include "engine/app/RenderJob.h"
#include "engine/app/RenderJobRing.h"
#include "engine/app/Semaphore.h"
#include "engine/app/ThreadHandle.h"
#include "engine/core/RefCounted.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderDevice.h"

struct BackBufferSize;

constexpr uint32_t kRecordRenderBlock = 14;

enum RenderCommandKind : uint32_t {
    kRenderCommandObject = 0,
    kRenderCommandCall = 1,
    kRenderCommandJob = 2,
    kRenderCommandEnd = 3,
    kRenderCommandSync = 4,
};

struct RenderCommandHeader {
    uint32_t kind;
    uint32_t size; // payload bytes, as the writer passed them
};

static_assert(sizeof(RenderCommandHeader) == 8);

class RenderLoop : public CommandLoop {
public:
    static constexpr uint32_t kRingBytes = 16 << 20;
    static constexpr uint32_t kJobRingBytes = 8 << 10;
    static constexpr uint32_t kBlockBytes = 0x10000;
    // A command needs its size plus this much room in the block: its header, the end marker after it and
    // the alignment between them.
    static constexpr uint32_t kBlockSlack = 20;
    // The largest payload one command can have; larger ones are refused.
    static constexpr uint32_t kMaxCommandBytes = kBlockBytes - kBlockSlack;
    static constexpr uint32_t kIdlePassesBeforeSleep = 16;
    static constexpr double kPassJobSeconds = 0.01;
    static constexpr double kPresentJobSeconds = 0.005;
    static constexpr uint32_t kJobCostLimit = 1000;

    // A kind-1 command's function: runs on the render thread and reads the bytes written after it through
    // the loop's Read.
    using CallFunction = void (*)(void* context, RenderLoop& reader);

    // The calling thread becomes the owner thread (the main thread). The loop becomes the process-wide
    // render loop.
    RenderLoop(RenderDevice* device, uint32_t ringSize, uint32_t jobRingSize);
    ~RenderLoop() override;

    // The process-wide render loop, or null.
    static RenderLoop* Instance();
    // The main thread's loop, through which CallSync from other threads reaches the main thread; null when
    // there is none.
    static void SetMainLoop(CommandLoop* loop);

    // Attaches the loop (and, with wait, returns once attached), starts the job ring on the render thread,
    // opens the first block with the device's thread start-up and submits it (with wait: flushes it).
    void Start(bool wait) override;
    // With a block open: drains the job ring and shuts the device's thread down, flushes, closes the last
    // block; then stops the loop.
    void Stop(uint32_t count) override;
    // A pass: every submitted block, then (after more than 16 empty passes) a sleep until any record is
    // committed, then a 10 ms slice of queued jobs.
    void Update() override;
    // Walks a block.
    void HandleRecord(CommandRingRecord* record) override;

    // Main thread. Starts a command of kind and size in the open block (a block without room for it is
    // closed and submitted, and the command goes first into the next) and returns its payload, which the
    // caller fills with exactly size bytes. Null, with nothing written, for size above kMaxCommandBytes or
    // when no block is open.
    void* BeginBatchCommand(uint32_t kind, uint32_t size);
    // Builds a T in place as a kind-0 command; false when it could not be placed.
    template <typename T, typename... Args>
    bool WriteCommand(Args&&... args);
    // Starts a kind-1 command: the caller then writes its extraBytes through the returned writer's Write.
    // Null as BeginBatchCommand.
    RenderLoop* BeginCallCommand(void* context, CallFunction function, uint32_t extraBytes);
    // Closes the open block with an end marker, submits it and opens the next; nothing when the block is
    // empty or none is open.
    void SubmitBatch();
    // Without wait, SubmitBatch. With wait, closes the block with a sync marker and returns once the render
    // thread has executed every command written and every job queued before it.
    void FlushBatch(bool wait);

    // Render thread, inside a kind-1 command: copies the next size bytes of the command; false, copying
    // nothing, past the block's end.
    bool Read(void* out, uint32_t size);

    // Main thread, at the end of a frame: writes the present command (the back buffer's present, then a
    // 5 ms slice of queued jobs) and counts the frame.
    void PostFrameDone();
    // Main thread, before a frame: submits the open block, then waits once for every frame posted and not
    // yet waited for.
    void WaitForFrames();
    // Render thread, from the back buffer's present: releases the main thread's frame wait, then ticks the
    // deferred call queue.
    void SignalFrameDone();
    // Render thread: what the present command runs.
    void PresentFrame();

    // Resizes the back buffer on the render thread and returns once done. On the owner thread, or when
    // there is no main loop, writes the resize command and flushes with wait; on any other thread, has the
    // main loop's thread do so and waits for that.
    void CallSync(uint32_t width, uint32_t height, uint32_t flag);

    // Inline (on the main thread): into the open block as a kind-2 command. Otherwise, from any thread:
    // into the job ring, with the commands written so far as its target. False when it could not be placed.
    bool EnqueueJob(RenderJob* job, bool inlineJob);
    // Render thread: runs queued jobs until the cost reaches costLimit or more than budgetSeconds have
    // passed (true), or until no job is left (false). True at once when the current job waits for commands
    // not yet executed.
    bool RunJobs(double budgetSeconds, uint32_t costLimit);

    bool IsOnRenderThread() const { return IsOnLoopThread(); }
    bool IsOnOwnerThread() const { return owner.IsCurrentThread(); }
    bool IsBlockOpen() const { return blockOpen != 0; }
    RenderDevice* Device() const { return device.Get(); }
    RenderJobRing* JobRing() const { return jobRing.Get(); }
    // Command headers, end markers and sync markers written into blocks, and those walked.
    uint32_t CommandsWritten() const { return commandsWritten.load(); }
    uint32_t CommandsExecuted() const { return commandsExecuted.load(); }
    uint32_t FramesPosted() const { return framesPosted; }
    uint32_t FramesWaited() const { return framesWaited; }

private:
    friend class StopRenderLoopCommand; // drains the jobs as the loop's last command
    class CallSyncCallable;

    enum class JobSlice { Idle, Yielded, Blocked };

    // Reserves the next block; false (no block open) when the ring cannot hold one.
    bool OpenBlock();
    void AlignBlock();
    // Counts and writes an end or sync marker.
    void WriteMarker(uint32_t kind);
    void* BeginCommand(uint32_t kind, uint32_t size);
    void CallSyncHere(const BackBufferSize& size);
    // Runs every queued job that can run now; used by the sync marker and at shut-down. The marker counts
    // itself as executed while it drains, so jobs queued up to it run.
    void DrainJobs();
    JobSlice RunJobSlice(double budgetSeconds, uint64_t costLimit);
    // Runs an inline job's steps to the end and completes it.
    void RunInlineJob(RenderJob* job);
    void FinishQueuedJob(RenderJob* job);

    RefPtr<RenderDevice> device;
    ThreadHandle owner;
    uint8_t blockOpen = 0;
    std::atomic<uint32_t> commandsWritten{0};
    std::atomic<uint32_t> commandsExecuted{0};
    uint32_t framesPosted = 0;
    uint32_t framesWaited = 0;
    Semaphore frameSemaphore;
    RefPtr<RenderJobRing> jobRing;
};

template <typename T, typename... Args>
bool RenderLoop::WriteCommand(Args&&... args)
{
    static_assert(std::is_base_of_v<RenderCommand, T> && alignof(T) <= 8);
    void* payload = BeginBatchCommand(kRenderCommandObject, sizeof(T));
    if (payload == nullptr)
        return false;
    new (payload) T(std::forward<Args>(args)...);
    return true;
}
