#include "engine/app/DeferredCallQueue.h"

#include <atomic>

namespace {

std::atomic<DeferredCallQueue*> processQueue{nullptr};

using TargetFunction = void (*)(void* target);

void InvokeWithTarget(DeferredCallQueue::Action action, void* target)
{
    reinterpret_cast<TargetFunction>(action)(target);
}

void ReleaseObject(void* object)
{
    static_cast<RefCounted*>(object)->Release();
}

} // namespace

DeferredCallQueue::Call DeferredCallQueue::Bind(void (*function)(void* target))
{
    return Call{reinterpret_cast<Action>(function), InvokeWithTarget};
}

DeferredCallQueue::DeferredCallQueue()
{
    processQueue.store(this);
}

DeferredCallQueue::~DeferredCallQueue()
{
    DeferredCallQueue* self = this;
    processQueue.compare_exchange_strong(self, nullptr);
}

DeferredCallQueue* DeferredCallQueue::Instance()
{
    return processQueue.load();
}

int32_t DeferredCallQueue::Schedule(void* target, int32_t frames, Call call)
{
    CriticalSectionLock hold(&lock);
    entries.Append(Entry{target, call.action, call.invoker, frames});
    return 0;
}

void DeferredCallQueue::ReleaseLater(RefCounted* object, int32_t frames)
{
    if (frames <= 0) {
        object->Release();
        return;
    }
    Schedule(object, frames, Bind(ReleaseObject));
}

void DeferredCallQueue::RemoveAt(uint32_t i)
{
    --entries.count;
    if (i < entries.count)
        entries.items[i] = entries.items[entries.count];
}

void DeferredCallQueue::Tick()
{
    CriticalSectionLock hold(&lock);
    for (uint32_t i = entries.count; i-- > 0;) {
        if (i >= entries.count) // an action ran the queue empty
            continue;
        Entry& entry = entries.items[i];
        int32_t before = entry.frames;
        // Wraps instead of overflowing for an entry that never comes due.
        entry.frames = int32_t(uint32_t(before) - 1);
        if (before != 1)
            continue;
        // Out of the array before the call: the action may schedule, which can move the storage. What it
        // appends lands past i and is not advanced by this tick.
        Entry due = entry;
        RemoveAt(i);
        due.invoker(due.action, due.target);
    }
}

void DeferredCallQueue::RunAll()
{
    CriticalSectionLock hold(&lock);
    while (entries.count != 0) {
        Entry last = entries.items[entries.count - 1];
        --entries.count;
        last.invoker(last.action, last.target);
    }
}

uint32_t DeferredCallQueue::Count()
{
    CriticalSectionLock hold(&lock);
    return entries.count;
}

uint32_t DeferredCallQueue::Capacity()
{
    CriticalSectionLock hold(&lock);
    return entries.capacity;
}
