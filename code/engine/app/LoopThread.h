#pragma once
// A thread that runs one CommandLoop. The owner keeps the LoopThread alive until Stop has joined the
// thread, since the thread's entry reaches the loop through it.
#include "engine/app/CommandLoop.h"
#include "engine/app/ThreadHandle.h"
#include "engine/core/RefCounted.h"

class LoopThread : public RefCounted {
public:
    explicit LoopThread(CommandLoop* loop) : loop(loop) {}

    // Starts the thread on the loop's Run (resumed, keeping the start record) and returns once the loop
    // has attached itself to it. False when the thread cannot be created; the loop is then not started,
    // since no thread would ever take its attach record.
    bool Start(const ThreadDescriptor* descriptor);
    // Stops the loop (one acknowledgement) and joins the thread; the join's result.
    bool Stop();

    ThreadHandle& Thread() { return thread; }
    CommandLoop* Loop() const { return loop.Get(); }

private:
    static uint32_t RunLoop(void* self);

    ThreadHandle thread;
    RefPtr<CommandLoop> loop;
};
