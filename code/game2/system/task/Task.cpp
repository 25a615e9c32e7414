/*
 * Takes a task from construction to its end. The constructor fills it from its class's registry
 * record and joins the pending list; Kill frees a still pending task and queues an active one for
 * the next flush. Handles read a task only once TaskManager knows it.
 */
#include "game2/system/task/Task.h"

#include <new>

#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"

Task::Task(int32_t classIndex_)
{
    const TaskClassInfo& info = TaskRegistry[classIndex_];
    classIndex = classIndex_;
    serial = TaskManager::TakeSerial();
    drawPriority = info.drawPriority;
    drawPriority2 = info.drawPriority2;
    updateGroup = info.updateGroup;
    drawEnabled = 1;
    updateEnabled = 1;
    killRequest = 0;
    updateNext = updatePrev = nullptr;
    drawNext = drawPrev = nullptr;
    draw2Next = draw2Prev = nullptr;
    for (uint32_t& word : userWords)
        word = 0;
    listNext = listPrev = nullptr;
    TaskManager::LinkPending(this);
    state = kTaskPending;
}

void* Task::operator new(std::size_t size)
{
    return ::operator new(size);
}

void Task::operator delete(void* block)
{
    ::operator delete(block);
}

void Task::Kill()
{
    if (state == kTaskDying)
        return;
    OnKill();
    // Both lists use the same links, so a pending task is freed here instead of queued; none of
    // its members may be touched afterwards.
    if (state == kTaskPending) {
        TaskManager::UnlinkPending(this);
        TaskManager::Free(this);
        return;
    }
    TaskManager::PushKilled(this);
    state = kTaskDying;
}

void Task::SetDrawPriority(int32_t priority)
{
    if (priority >= 255 || killRequest != 0)
        return;
    // In no draw list yet; the next flush links it by this value.
    if (state == kTaskPending) {
        drawPriority = priority;
        return;
    }
    TaskManager::MoveDrawPriority(this, priority);
}

bool TaskHandle::IsValid() const
{
    // The lookup comes first because the memory may be gone; the serial then rules out a newer
    // task at the same address.
    return task != nullptr && TaskManager::IsListed(task) && task->serial == serial;
}

void TaskHandle::RequestKill() const
{
    if (IsValid())
        task->killRequest = 1;
}

bool TaskHandle::Kill() const
{
    if (IsValid())
        task->Kill();
    return true;
}

bool Task::HandleKillRequest()
{
    if (killRequest == 0)
        return false;
    Kill();
    return true;
}
