#pragma once
// A cooperative scheduler of fibers on one thread. Its head is the thread's own fiber; a pass switches to
// each other fiber in turn, and a fiber hands control back with YieldFor. A fiber whose entry has
// returned is unlinked at the end of its turn. The engine provides it; only YieldFor is reached, with a
// zero time, by the host file layer's polling wait.
#include <cstdint>

#include "engine/core/RefCounted.h"

using FiberEntry = void (*)(void* argument1, void* argument2);

class Fiber : public RefCounted {
public:
    ~Fiber() override;

    void* win32Fiber = nullptr;
    uint8_t isThreadFiber = 0;
    uint8_t finished = 0;
    uint32_t id = 0;
    FiberEntry entry = nullptr;
    void* argument1 = nullptr;
    void* argument2 = nullptr;
    RefPtr<Fiber> next;
};

class FiberScheduler : public RefCounted {
public:
    static constexpr uint32_t kDefaultStackBytes = 0x10000;

    // Makes the calling thread a fiber (once per thread) and the head of the list.
    explicit FiberScheduler(uint32_t defaultStackSize = kDefaultStackBytes);

    // Appends a fiber that will run entry(argument1, argument2); stackSize 0 takes the default. Its id,
    // or 0 when the fiber could not be created.
    uint32_t AddFiber(FiberEntry entry, void* argument1, void* argument2, uint32_t stackSize);
    // Gives every fiber after the head one turn; step is the time each YieldFor call counts as passed.
    void RunPass(float step);
    bool RemoveFiber(uint32_t id);
    Fiber* FindFiber(uint32_t id) const;

    float Step() const { return step; }
    Fiber* Head() const { return head.Get(); }

private:
    static void FiberStart(void* fiber);

    uint32_t defaultStackSize;
    RefPtr<Fiber> head;
    Fiber* cursor = nullptr;
    Fiber* tail = nullptr;
    float step = 0.0f;
};

// From inside a fiber: hands control back to the scheduler until seconds have passed, counting one pass
// step per turn given up. At once for 0 or less, and when no pass runs on the thread.
void YieldFor(float seconds);
