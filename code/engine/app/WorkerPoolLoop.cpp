/*
 * Lets several threads consume one command ring: each runs the same loop, and Update takes one
 * record at a time under poolLock. Small work records are copied out and run after the lock is
 * released, so they can overlap on different threads; other records are dispatched with it held.
 * Starting is all or nothing, and stopping joins the threads before dropping their handles.
 */
#include "engine/app/WorkerPoolLoop.h"

#include <cstdio>
#include <cstring>

#include "platform/win32/Thread.h"

WorkerPoolLoop::WorkerPoolLoop(uint32_t ringSize, bool producerLock)
    : CommandLoop(ringSize, producerLock, kIdleWaitMs)
{
}

WorkerPoolLoop::~WorkerPoolLoop()
{
    // The threads run on this object, so they must end before its members are destroyed.
    if (threads.Count() != 0)
        StopThreads();
}

uint32_t WorkerPoolLoop::RunPool(void* self)
{
    static_cast<WorkerPoolLoop*>(self)->Run();
    return 0;
}

bool WorkerPoolLoop::StartThreads(uint32_t count, DescribeThread describe, void* context)
{
    return StartWith(count, describe, context, nullptr);
}

bool WorkerPoolLoop::StartNamedThreads(uint32_t count, const char* nameFormat)
{
    return StartWith(count, nullptr, nullptr, nameFormat);
}

bool WorkerPoolLoop::StartWith(uint32_t count, DescribeThread describe, void* context, const char* nameFormat)
{
    threads.Resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        ThreadDescriptor descriptor = kDefaultThreadDescriptor;
        char name[kNameBytes];
        if (nameFormat) {
            snprintf(name, sizeof(name), nameFormat, unsigned(i));
            // The buffer lasts only for this pass, which is enough because Start applies the name
            // before it returns.
            descriptor.name = name;
        }
        if (describe)
            describe(context, i, &descriptor);
        if (!threads[i].Start(RunPool, this, false, true, &descriptor)) {
            // If the third of four threads fails, the two already started are stopped and joined.
            StopThreads();
            return false;
        }
    }
    CommandLoop::Start(true);
    return true;
}

void WorkerPoolLoop::Update()
{
    if (PauseCount() > 0) {
        wake.Release();
        Sleep(kPausedSleepMs);
        return;
    }
    poolLock.Enter();
    if (!RecordAvailable()) {
        CountPass(true);
        poolLock.Leave();
        return;
    }
    CountPass(false);
    CommandRingRecord* record = reinterpret_cast<CommandRingRecord*>(const_cast<uint8_t*>(RingBuffer()) + ReadOffset());
    if (record->type != kRecordWork || record->payloadSize > kMaxWorkBytes) {
        DispatchRecord();
        poolLock.Leave();
        return;
    }

    // The ring space is handed back before the work runs, so the work must leave the ring first: a
    // producer may reuse those bytes at once.
    alignas(8) uint8_t work[kMaxWorkBytes];
    // The callable moves as raw bytes, and only the copy is invoked and destroyed; its captures
    // must therefore survive a change of address.
    memcpy(work, record->Payload(), record->payloadSize);
    consumerRecord = record;
    consumerCursor = record->Payload() + reinterpret_cast<LoopCallableBase*>(work)->Size();
    // Waiting here keeps poolLock, so the other workers are held back as well.
    if (stepSemaphore)
        stepSemaphore->Wait();
    AdvanceRead();
    poolLock.Leave();

    auto* callable = reinterpret_cast<LoopCallableBase*>(work);
    callable->Invoke();
    callable->~LoopCallableBase();
}

void WorkerPoolLoop::Stop(uint32_t)
{
    StopThreads();
}

void WorkerPoolLoop::StopThreads()
{
    // Counts only started handles, since a failed start leaves empty ones in the array. A pool
    // thread must not call this, as it would wait for itself.
    uint32_t running = 0;
    for (uint32_t i = 0; i < threads.Count(); ++i)
        running += threads[i].IsStarted() ? 1 : 0;
    CommandLoop::Stop(running);
    for (uint32_t i = 0; i < threads.Count(); ++i)
        threads[i].Join(nullptr);
    threads.Clear();
}

void WorkerPoolLoop::PostWork(void* context, LoopCallable::Function function)
{
    PostWorkCallable<LoopCallable>(context, function);
}
