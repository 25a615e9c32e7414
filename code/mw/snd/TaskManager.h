#pragma once
// Background work of the middleware (stream and sequence data loads) on "NWTaskThread": three queues of
// tasks, priority 2 run first, first in first out within a priority. A semaphore counts wake-ups, not
// tasks, so the thread tolerates extra counts. The manager's lock is never held while a task runs or
// while a cancel waits for the running task.
#include <atomic>
#include <cstdint>

#include "engine/app/Semaphore.h"
#include "engine/core/CriticalSection.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class Task {
public:
    // Reports a task destroyed while queued ("! mBusyFlag"): its owner cancels it first.
    virtual ~Task();
    virtual void Run() = 0;
    // Taken out of its queue before it ran.
    virtual void OnDequeued() {}
    // The running task is asked to stop early.
    virtual void RequestStop() {}

    bool IsBusy() const { return busy; }

    ut::LinkListNode link;
    bool busy = false; // queued
};

class TaskManager {
public:
    static constexpr int32_t kPriorityCount = 3;

    static TaskManager& GetInstance();

    // Appends the task to its priority's queue and wakes the thread. A priority outside 0..2 is reported
    // and the task left unqueued.
    void Enqueue(Task* task, int32_t priority);
    // The first task of the priority's queue (unlinked when remove is set), or null.
    Task* Take(int32_t priority, bool remove);
    // Take with removal from priority 2, then 1, then 0, each under the lock of its own.
    Task* TakeNext();
    // The next task run on the calling thread (current while it runs), or null when none is queued.
    Task* RunNext();
    // A queued task is unlinked and told (OnDequeued), and never runs; the running one is asked to stop
    // and the call returns once its Run has returned.
    void Cancel(Task* task);
    // Every queued task, priority 0 first, then the running one as Cancel does.
    void CancelAll();
    // Moves a queued task to the end of another priority's queue.
    void Requeue(Task* task, int32_t priority);
    Task* PeekNext();
    bool IsQueued(int32_t priority, Task* task);
    Task* GetCurrentTask();

    void Signal() { semaphore.Release(); }
    void Wait() { semaphore.Wait(); }

private:
    TaskManager();
    static bool CheckPriority(int32_t priority);
    // Asks the running task to stop and polls, 1 ms at a time with no lock held, until it has ended.
    // Entered with the lock held; leaves it.
    void StopCurrent(Task* task);

    using Queue = ut::TypedLinkList<Task, MW_LINK_OFFSET(Task, link)>;
    Queue queues[kPriorityCount];
    Task* current = nullptr;
    CriticalSection lock;
    Semaphore semaphore;
};

} // namespace mw::snd
