/*
 * Runs fibers in turn on one thread, using a linked list whose first node is the thread's own
 * fiber. RunPass records its scheduler in thread-local state and switches to each later node;
 * YieldFor and FiberStart read that state to switch back to the head. The head and next references
 * own the nodes, while tail is a plain pointer that an unlink must move back when it drops the
 * last node.
 */
#include "engine/app/FiberScheduler.h"

#include "platform/win32/Fiber.h"
#include "platform/win32/Interlocked.h"

namespace {

volatile LONG fiberCounter = 0;

struct ThreadFiberState {
    bool converted = false;
    FiberScheduler* running = nullptr; // the scheduler whose pass runs on this thread
};

thread_local ThreadFiberState threadState;

uint32_t NextFiberId()
{
    return uint32_t(InterlockedIncrement(&fiberCounter));
}

} // namespace

Fiber::~Fiber()
{
    if (!isThreadFiber && win32Fiber)
        DeleteFiber(win32Fiber);
    // A long list is released link by link here rather than by nested destructors.
    RefPtr<Fiber> rest = std::move(next);
    while (rest && rest->RefCount() == 1)
        rest = std::move(rest->next);
}

FiberScheduler::FiberScheduler(uint32_t defaultStackSize) : defaultStackSize(defaultStackSize)
{
    // A thread that is already a fiber cannot be converted again, so a second scheduler on this
    // thread reuses the current fiber.
    if (!threadState.converted) {
        ConvertThreadToFiber(nullptr);
        threadState.converted = true;
    }
    auto* fiber = new Fiber();
    fiber->win32Fiber = GetCurrentFiber();
    fiber->isThreadFiber = 1;
    fiber->id = NextFiberId();
    head = fiber;
    tail = fiber;
}

void FiberScheduler::FiberStart(void* parameter)
{
    auto* fiber = static_cast<Fiber*>(parameter);
    fiber->entry(fiber->argument1, fiber->argument2);
    fiber->finished = 1;
    // A fiber never returns from its start routine: its last turn ends here.
    for (;;)
        SwitchToFiber(threadState.running ? threadState.running->Head()->win32Fiber : nullptr);
}

uint32_t FiberScheduler::AddFiber(FiberEntry entry, void* argument1, void* argument2, uint32_t stackSize)
{
    RefPtr<Fiber> fiber(new Fiber());
    fiber->entry = entry;
    fiber->argument1 = argument1;
    fiber->argument2 = argument2;
    fiber->win32Fiber = CreateFiber(stackSize ? stackSize : defaultStackSize, FiberStart, fiber.Get());
    // The node is not linked yet, so the local reference drops it on return.
    if (fiber->win32Fiber == nullptr)
        return 0;
    fiber->id = NextFiberId();
    tail->next = fiber;
    tail = fiber.Get();
    return fiber->id;
}

void FiberScheduler::RunPass(float passStep)
{
    FiberScheduler* outer = threadState.running;
    threadState.running = this;
    step = passStep;
    Fiber* previous = head.Get();
    // The next link is read again after each turn, so a fiber appended during the pass still gets
    // its turn in it.
    for (cursor = previous->next.Get(); cursor; cursor = previous->next.Get()) {
        RefPtr<Fiber> turn(cursor); // the fiber lives through its turn even if removed meanwhile
        if (turn->win32Fiber)
            SwitchToFiber(turn->win32Fiber);
        // With head, A, B and A finished, previous stays at head and head's next becomes B. A
        // fiber that removed itself during its turn fails both tests; previous then stays too, and
        // its next already leads onward.
        if (turn->finished && previous->next.Get() == turn.Get()) {
            if (tail == turn.Get())
                tail = previous;
            previous->next = turn->next;
        } else if (previous->next.Get() == turn.Get()) {
            previous = turn.Get();
        }
    }
    threadState.running = outer;
}

bool FiberScheduler::RemoveFiber(uint32_t id)
{
    for (Fiber* previous = head.Get(); previous->next; previous = previous->next.Get()) {
        Fiber* fiber = previous->next.Get();
        if (fiber->id != id)
            continue;
        if (tail == fiber)
            tail = previous;
        previous->next = fiber->next;
        return true;
    }
    return false;
}

Fiber* FiberScheduler::FindFiber(uint32_t id) const
{
    for (Fiber* fiber = head.Get(); fiber; fiber = fiber->next.Get()) {
        if (fiber->id == id)
            return fiber;
    }
    return nullptr;
}

void YieldFor(float seconds)
{
    FiberScheduler* scheduler = threadState.running;
    if (scheduler == nullptr)
        return;
    while (seconds > 0.0f) {
        if (scheduler->Head()->win32Fiber)
            SwitchToFiber(scheduler->Head()->win32Fiber);
        // Read after the switch back, so it is the step of the resuming pass. With a step of 0.5,
        // YieldFor(1.25) gives up three turns: 0.75, 0.25, -0.25.
        seconds -= scheduler->Step();
    }
}
