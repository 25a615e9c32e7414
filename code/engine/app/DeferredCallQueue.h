#pragma once
// Calls that run after a given number of presented frames. Objects the render thread may still be using
// (commands of the current and the previous frame may refer to them) are released this way. The render
// thread ticks the queue once for every frame it presents; the main loop runs what is left when it shuts
// down. There is one queue in the process, embedded in the main loop.
//
// Entries are kept unordered (removal swaps the last entry in). The lock is recursive, so an action may
// schedule new entries on the same thread; entries added during a tick are not advanced by that tick.
// Actions run with the lock held: they must not wait for another thread that schedules.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/CriticalSection.h"
#include "engine/core/RefCounted.h"

class DeferredCallQueue {
public:
    // The engine's bound-call pair: the invoker knows how to call the action on the target.
    using Action = void (*)();
    using Invoker = void (*)(Action action, void* target);
    struct Call {
        Action action;
        Invoker invoker;
    };

    struct Entry {
        void* target;
        Action action;
        Invoker invoker;
        int32_t frames; // presented frames still to wait
    };

    // The pair for a plain function of one pointer: invoking it calls function(target).
    static Call Bind(void (*function)(void* target));

    // Becomes the process-wide queue.
    DeferredCallQueue();
    // Drops every entry without running it.
    ~DeferredCallQueue();
    DeferredCallQueue(const DeferredCallQueue&) = delete;
    DeferredCallQueue& operator=(const DeferredCallQueue&) = delete;

    static DeferredCallQueue* Instance();

    // Runs call on target on the frames-th tick from now. An entry with frames 0 or less never comes due;
    // it runs only in RunAll. Returns 0.
    int32_t Schedule(void* target, int32_t frames, Call call);
    // Releases object's reference frames ticks from now; 0 (or less) releases it at once, before returning.
    void ReleaseLater(RefCounted* object, int32_t frames);
    // Render thread, once per presented frame: advances every entry by one frame and runs those that come
    // due.
    void Tick();
    // Runs every entry now, from the last to the first, including any an action schedules meanwhile, and
    // leaves the queue empty.
    void RunAll();

    uint32_t Count();
    uint32_t Capacity();

private:
    // Swaps the last entry into i.
    void RemoveAt(uint32_t i);

    Array<Entry> entries;
    CriticalSection lock;
};

static_assert(sizeof(DeferredCallQueue::Entry) == 16, "target, action, invoker, frames");
