#pragma once
// The task system's passes, flush, draw callbacks and class-loader walk. One static block; main thread only.
//
// Per tick the game step runs DrawPass, then UpdatePass. Both begin and end with a flush, which frees the
// killed tasks and activates the pending ones, so a task made during a pass is first drawn by the next draw
// pass and first updated by the next update pass. Tasks activated by one flush go ahead of the tasks already
// in their lists, in construction order.
#include <cstdint>

class Task;

using TaskDrawCallback = void (*)(void* argument);

class TaskManager {
public:
    static constexpr uint32_t kCallbackCapacity = 256;

    enum LoaderState : int32_t { kLoadersIdle = 0, kLoadersRunning = 1, kLoadersDone = 2 };
    enum LoaderStep : int32_t { kLoaderRequest = 100, kLoaderPoll = 200, kLoaderFinished = 300 };

    // Clears every list, table, flag and the serial counter, and readies the class-loader walk. Tasks that
    // exist at that moment are forgotten, so it runs once, before the first task is made.
    static void Init();
    // Frees the killed tasks (without their classes' destructors), then activates the pending ones.
    static void Flush();
    // For each priority 0 to 255: the tasks of that priority in list order, then the callbacks queued for it
    // during the last update pass, then those queued since outside a pass or during this one. True.
    static bool DrawPass();
    // Discards the queued callbacks, then for each group 0 to 255 updates its live, enabled tasks. True.
    static bool UpdatePass();
    // Walks the registry while the walk is running: each class's load request once, then its load poll
    // until it reports done, all within this call. Returns at once once the walk is done.
    static void RunClassLoaders();

    // Queues function(argument) at a draw priority (0 to 255, unchecked). During an update pass it goes to
    // the early table, otherwise to the late one; during the draw pass a priority already passed is called
    // at once. False, and the call dropped, when its table already holds 256 entries.
    static bool QueueDrawCallback(int32_t priority, TaskDrawCallback function, void* argument);

    static int32_t LoaderStateValue();
    static int32_t LoaderIndex();
    static int32_t LoaderStepValue();
    // The serial the next task will take.
    static uint32_t NextSerial();
    // The pending and active tasks of a class; killed ones no longer count.
    static int32_t CountLive(int32_t classIndex);
    // Changes with every kill and every Init, and comes back to an earlier value only after 2^32 more: a handle
    // found valid and its task not dying stays so for as long as this reads the same.
    static uint32_t KillCount();

private:
    friend class Task;
    friend struct TaskHandle;

    static uint32_t TakeSerial();
    static void LinkPending(Task* task);
    // Takes a pending task out of the pending list, as it is killed.
    static void UnlinkPending(Task* task);
    // Forgets the task and gives its memory back.
    static void Free(Task* task);
    static void PushKilled(Task* task);
    // Whether the task has been made and not yet freed (the task itself is not read); constant time.
    static bool IsListed(const Task* task);
    // Relinks a task that is in its draw lists under a new first draw priority.
    static void MoveDrawPriority(Task* task, int32_t priority);
};
