#pragma once
// A loop that several threads run at once. Work records (type 6) are taken one per pass under the pool's
// lock and run outside it, so the threads run work side by side; every other record is carried out under
// the lock as on any loop. The engine provides it; no start-up step creates one.
#include <cstdint>
#include <new>

#include "engine/app/CommandLoop.h"
#include "engine/core/CriticalSection.h"

class WorkerPoolLoop : public CommandLoop {
public:
    static constexpr uint32_t kIdleWaitMs = 50;
    // The largest work callable: work is copied out of the ring before it runs.
    static constexpr uint32_t kMaxWorkBytes = 64;
    static constexpr uint32_t kNameBytes = 256;

    // May adjust the descriptor of thread index, pre-filled with the defaults.
    using DescribeThread = void (*)(void* context, uint32_t index, ThreadDescriptor* descriptor);

    WorkerPoolLoop(uint32_t ringSize, bool producerLock);
    ~WorkerPoolLoop() override;

    // Starts count threads on Run and returns once one of them has attached the loop. False when a thread
    // could not be created (the others are then stopped and the pool stays empty).
    bool StartThreads(uint32_t count, DescribeThread describe, void* context);
    // As StartThreads, naming thread i by nameFormat (printf, one unsigned argument) formatted with i.
    bool StartNamedThreads(uint32_t count, const char* nameFormat);

    // One pass of one thread.
    void Update() override;
    // Stops the loop with one acknowledgement per thread, joins every thread and empties the pool.
    void Stop(uint32_t count) override;

    // Runs function(context) on one of the pool's threads.
    void PostWork(void* context, LoopCallable::Function function);
    // Work callables are moved out of the ring as bytes: they hold plain captured words and no pointer
    // into themselves.
    template <typename T, typename... Args>
    bool PostWorkCallable(Args&&... args)
    {
        static_assert(sizeof(T) <= kMaxWorkBytes);
        return PostCallableRecord<T>(kRecordWork, std::forward<Args>(args)...);
    }

    uint32_t ThreadCount() { return threads.Count(); }
    ThreadHandle& WorkerThread(uint32_t i) { return threads[i]; }

private:
    static uint32_t RunPool(void* self);
    bool StartWith(uint32_t count, DescribeThread describe, void* context, const char* nameFormat);
    void StopThreads();

    ThreadHandleArray threads;
    CriticalSection poolLock;
};
