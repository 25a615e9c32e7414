/*
 * Keeps queues of tasks by priority and runs them one at a time for whichever thread calls
 * RunNext. Enqueue links a task and releases the semaphore; RunNext unlinks the first task of the
 * highest priority, publishes it as current and runs it. The one lock guards the queues, current
 * and the changes of each task's busy flag. Cancelling unlinks a waiting task, or asks the running
 * one to stop and waits until current no longer names it.
 */
#include "mw/snd/TaskManager.h"

#include "console/os/OsThread.h"
#include "mw/db/DbCheck.h"

namespace mw::snd {

Task::~Task()
{
    MW_ASSERT_TEXT_AT(MW_HERE, !busy, "! mBusyFlag");
}

TaskManager::TaskManager()
{
    semaphore.Create();
}

TaskManager& TaskManager::GetInstance()
{
    static TaskManager* instance = new TaskManager;
    return *instance;
}

bool TaskManager::CheckPriority(int32_t priority)
{
    return MW_MINMAXLT_ASSERT(priority, 0, kPriorityCount);
}

void TaskManager::Enqueue(Task* task, int32_t priority)
{
    if (!CheckPriority(priority) || !MW_NOT_NULL(task))
        return;
    {
        CriticalSectionLock hold(&lock);
        task->busy = true;
        queues[priority].PushBack(task);
    }
    // Released after the lock is left, so the woken thread does not run straight into a lock still
    // held here.
    semaphore.Release();
}

Task* TaskManager::Take(int32_t priority, bool remove)
{
    if (!CheckPriority(priority))
        return nullptr;
    CriticalSectionLock hold(&lock);
    if (queues[priority].IsEmpty())
        return nullptr;
    Task* task = &queues[priority].GetFront();
    if (remove)
        queues[priority].Erase(task);
    return task;
}

Task* TaskManager::TakeNext()
{
    for (int32_t priority = kPriorityCount - 1; priority >= 0; --priority)
        if (Task* task = Take(priority, true))
            return task;
    return nullptr;
}

Task* TaskManager::RunNext()
{
    Task* task = TakeNext();
    if (task == nullptr)
        return nullptr;
    {
        CriticalSectionLock hold(&lock);
        current = task;
        // Cleared before Run, because busy means queued, not running. After Run the task is no
        // longer dereferenced; just its pointer is returned.
        task->busy = false;
    }
    task->Run();
    CriticalSectionLock hold(&lock);
    current = nullptr;
    return task;
}

// The wait ends when RunNext clears current, which happens after Run returns. A task must
// therefore not cancel itself from its own Run, as the wait could not end.
void TaskManager::StopCurrent(Task* task)
{
    task->RequestStop();
    lock.Leave();
    semaphore.Release();
    // Polled in 1 ms sleeps (OsYieldThread) with no lock held, so the running task may take this
    // manager's lock or the sound system's meanwhile.
    for (;;) {
        {
            CriticalSectionLock hold(&lock);
            if (current != task)
                return;
        }
        OsYieldThread();
    }
}

void TaskManager::Cancel(Task* task)
{
    if (!MW_NOT_NULL(task))
        return;
    lock.Enter();
    if (task == current) {
        StopCurrent(task);
        return;
    }
    for (Queue& queue : queues)
        for (auto it = queue.GetBeginIter(); it != queue.GetEndIter(); ++it)
            if (&*it == task) {
                queue.Erase(task);
                task->busy = false;
                // OnDequeued is called with the manager's lock held, so an override should be
                // short. The wake-up released by Enqueue stays counted, and the thread later finds
                // nothing for it.
                task->OnDequeued();
                lock.Leave();
                return;
            }
    lock.Leave();
}

void TaskManager::CancelAll()
{
    lock.Enter();
    for (Queue& queue : queues)
        while (!queue.IsEmpty()) {
            // Takes the front again on each pass instead of keeping an iterator, since Erase
            // unlinks the node an iterator would stand on.
            Task* task = &queue.GetFront();
            queue.Erase(task);
            task->busy = false;
            task->OnDequeued();
        }
    if (current != nullptr) {
        StopCurrent(current);
        return;
    }
    lock.Leave();
}

void TaskManager::Requeue(Task* task, int32_t priority)
{
    if (!CheckPriority(priority) || !MW_NOT_NULL(task))
        return;
    CriticalSectionLock hold(&lock);
    for (Queue& queue : queues)
        for (auto it = queue.GetBeginIter(); it != queue.GetEndIter(); ++it)
            if (&*it == task) {
                // A task has a single link node, so it has to leave the old queue before it joins
                // the new one. It stays busy, and no wake-up is added because the one from Enqueue
                // still counts. A task that is not queued is left alone.
                queue.Erase(task);
                queues[priority].PushBack(task);
                return;
            }
}

Task* TaskManager::PeekNext()
{
    // The task stays linked and the lock ends with the call, so the answer may be out of date when
    // the caller uses it.
    CriticalSectionLock hold(&lock);
    for (int32_t priority = kPriorityCount - 1; priority >= 0; --priority)
        if (!queues[priority].IsEmpty())
            return &queues[priority].GetFront();
    return nullptr;
}

bool TaskManager::IsQueued(int32_t priority, Task* task)
{
    if (!CheckPriority(priority))
        return false;
    CriticalSectionLock hold(&lock);
    for (auto it = queues[priority].GetBeginIter(); it != queues[priority].GetEndIter(); ++it)
        if (&*it == task)
            return true;
    return false;
}

Task* TaskManager::GetCurrentTask()
{
    CriticalSectionLock hold(&lock);
    return current;
}

} // namespace mw::snd
