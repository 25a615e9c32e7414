#pragma once
// Work for the render thread that other threads hand over, or that takes several steps. A job travels
// either inline in the open render command block (it then runs at its place in the command stream) or
// through the render loop's job ring, where it waits until the render thread has executed every command
// written before it was queued and then runs in slices between blocks (engine/app/RenderLoop.h).
//
// Producers on the main thread make their jobs inline; jobs from any other thread go through the ring.
#include <atomic>
#include <cstdint>

#include "engine/app/Event.h"

class RenderLoop;

class RenderJob {
public:
    explicit RenderJob(bool inlineJob) : inlineFlag(inlineJob) {}
    // A job that does not delete itself is waited for first. A subclass whose steps use its own members
    // waits in its own destructor, before those members go.
    virtual ~RenderJob();
    RenderJob(const RenderJob&) = delete;
    RenderJob& operator=(const RenderJob&) = delete;

    // The share of a slice's cost limit one step uses.
    virtual uint32_t Cost() { return 0; }
    // Render thread: one step of the work; true once the job is finished.
    virtual bool ExecuteStep() = 0;

    // Hands the job to the render loop (inline: into the open block, which is then submitted) and, with
    // wait, returns once it has finished. False, with nothing handed over, when there is no render loop
    // or no open block; such a job never runs and Wait returns at once.
    bool Submit(bool wait);
    // Returns once the job has finished: at once when done or never handed over; without a completion
    // event by polling the done flag every 1 ms; with one by waiting for it, without limit for an inline job
    // and in 10 ms waits otherwise. Frees the event. Not for jobs that delete themselves.
    void Wait();

    bool IsDone() const { return done.load() != 0; }
    bool IsInline() const { return inlineFlag != 0; }
    bool DeletesItself() const { return autoDelete != 0; }
    // The render loop's commands-written count when the job entered the job ring.
    uint32_t TargetCount() const { return targetCount; }

protected:
    // Set before Submit.
    void SetWantsEvent(bool on) { wantsEvent = on; }
    void SetAutoDelete(bool on) { autoDelete = on; }

private:
    friend class RenderLoop;

    // Render thread, once the last step reported finished: deletes a job that deletes itself; otherwise
    // signals the completion event, then (after a full barrier) sets the done flag. The job is not touched
    // after either.
    void Complete();

    Event* completionEvent = nullptr;
    uint32_t targetCount = 0;
    std::atomic<uint8_t> done{0};
    uint8_t wantsEvent = 0;
    uint8_t autoDelete = 0;
    uint8_t inlineFlag;
    // Set once the job is in the command stream or the job ring: only then will anything set done.
    std::atomic<uint8_t> submitted{0};
};
