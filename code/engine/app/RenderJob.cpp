#include "engine/app/RenderJob.h"

#include "engine/app/RenderLoop.h"
#include "platform/win32/Interlocked.h"
#include "platform/win32/Thread.h"
#include "platform/win32/WinTypes.h"

namespace {

constexpr uint32_t kPollMs = 1;
constexpr uint32_t kEventSliceMs = 10;

} // namespace

RenderJob::~RenderJob()
{
    if (!autoDelete)
        Wait();
    delete completionEvent;
}

bool RenderJob::Submit(bool wait)
{
    RenderLoop* loop = RenderLoop::Instance();
    if (loop == nullptr)
        return false;
    if (wantsEvent && completionEvent == nullptr) {
        completionEvent = new Event();
        completionEvent->Create();
    }
    // Read before the job is handed over: the render thread may finish (and delete) it at once.
    const bool inlineJob = inlineFlag != 0;
    const bool deletesItself = autoDelete != 0;
    MemoryBarrier();
    submitted.store(1);
    if (!loop->EnqueueJob(this, inlineJob)) {
        submitted.store(0);
        return false;
    }
    if (inlineJob)
        loop->SubmitBatch();
    if (wait && !deletesItself)
        Wait();
    return true;
}

void RenderJob::Wait()
{
    if (submitted.load() && !IsDone()) {
        if (completionEvent == nullptr) {
            while (!IsDone())
                Sleep(kPollMs);
        } else if (inlineFlag) {
            completionEvent->Wait(INFINITE);
        } else {
            while (!completionEvent->Wait(kEventSliceMs)) {
            }
        }
        // The render thread signals the event before it sets the flag; until the flag is set it may still
        // be inside the signal, so the job must not go away before.
        while (!IsDone())
            Sleep(0);
    }
    delete completionEvent;
    completionEvent = nullptr;
}

void RenderJob::Complete()
{
    if (autoDelete) {
        delete this;
        return;
    }
    if (completionEvent)
        completionEvent->Set();
    MemoryBarrier();
    done.store(1);
}
