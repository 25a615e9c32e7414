/*
 * Owns the worker thread that waits on the task manager's semaphore and runs one task per wake-up.
 * Create replaces a thread that already exists, and Destroy ends the loop through the quit flag
 * and joins.
 */
#include "mw/snd/TaskThread.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/TaskManager.h"

namespace mw::snd {

TaskThread& TaskThread::GetInstance()
{
    static TaskThread* instance = new TaskThread;
    return *instance;
}

bool TaskThread::Create(int32_t priority, void*, uint32_t stackSize)
{
    Destroy();
    TaskManager::GetInstance(); // its semaphore exists before the thread waits on it
    if (OSCreateThread(&thread, &TaskThread::ThreadProc, this, nullptr, stackSize, priority, 0, "NWTaskThread", 0, 0,
            0) == 0)
        return false;
    // Cleared before the thread is resumed: an earlier Destroy leaves quit set, and the loop would
    // end at once.
    quit = false;
    created = true;
    OsResumeThread(&thread);
    return true;
}

void TaskThread::Destroy()
{
    if (!created)
        return;
    // Set before the signal, so the woken thread sees it and the join can finish.
    quit = true;
    TaskManager::GetInstance().Signal();
    const bool result = OsJoinThread(&thread);
    MW_ASSERT(result);
    OsDestroyThread(&thread);
    created = false;
}

uint32_t TaskThread::ThreadProc(void* argument)
{
    auto* self = static_cast<TaskThread*>(argument);
    TaskManager& tasks = TaskManager::GetInstance();
    while (!self->quit) {
        tasks.Wait();
        if (self->quit)
            break;
        // Nothing queued: a cancelled task's surplus wake-up.
        tasks.RunNext();
    }
    return 0;
}

} // namespace mw::snd
