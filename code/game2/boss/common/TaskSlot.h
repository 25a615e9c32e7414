#pragma once
// A task a boss keeps (a shot, an effect, a beam) together with its handle, typed by the task's class. The
// task system may free a task at any flush, so the pointer is only followed while the handle still names
// the live task; a slot whose task has gone is emptied the next time it is looked at. Game thread only.
#include "game2/system/task/Task.h"

template <class T>
struct TaskSlot {
    T* task = nullptr;
    TaskHandle handle;

    // Keeps held (null empties the slot). A task whose handle is not valid at once is not kept.
    void Hold(T* held)
    {
        task = held;
        handle = TaskHandle(held);
        if (!handle.IsValid())
            Clear();
    }
    // The task while it lives; null (and the slot emptied) once it has gone.
    T* Live()
    {
        if (task != nullptr && !handle.IsValid())
            Clear();
        return task;
    }
    // Whether the slot holds a task pointer (alive or not yet looked at).
    bool InUse() const { return task != nullptr; }
    void Clear()
    {
        task = nullptr;
        handle = TaskHandle();
    }
    // Kills the task when it still lives, then empties the slot.
    void Kill()
    {
        if (Live() != nullptr)
            task->Kill();
        Clear();
    }
};
