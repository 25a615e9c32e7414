/*
 * Keeps each active task in one update list and one or two draw lists, and walks those lists in
 * ascending order in the update and draw passes. New tasks wait in the pending list and killed
 * ones in the kill list; only Flush moves tasks from these into or out of the walked lists, and
 * the passes call it only before and after their walks. Links therefore stay readable while tasks
 * are killed mid-pass. Draw callbacks sit in two tables, one filled during updates and one at
 * other times, and run after the tasks of their priority. Init must come before all of this.
 */
#include "game2/system/task/TaskManager.h"

#include <cstring>
#include <unordered_set>

#include "game2/system/task/Task.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

constexpr int32_t kLevels = 256;

// The argument is kept as a bare pointer, so what it points to must last until the callback has
// run.
struct CallbackEntry {
    TaskDrawCallback function;
    void* argument;
};

// Entries grouped by priority in ascending order; a priority's group starts at the sum of the counts of the
// priorities below it, and within a group entries keep their queue order.
struct CallbackTable {
    CallbackEntry entries[TaskManager::kCallbackCapacity];
    uint32_t counts[kLevels];
    uint32_t total;

    void Clear()
    {
        memset(counts, 0, sizeof(counts));
        total = 0;
    }

    void Insert(int32_t priority, TaskDrawCallback function, void* argument)
    {
        // Summing up to and including priority gives the end of its group. With two entries at 10
        // and one at 20, an insert at 10 gets position 2 and moves one entry up. The caller has
        // already checked that there is room.
        uint32_t position = 0;
        for (int32_t p = 0; p <= priority; ++p)
            position += counts[p];
        memmove(&entries[position + 1], &entries[position], (total - position) * sizeof(CallbackEntry));
        entries[position] = {function, argument};
        ++counts[priority];
        ++total;
    }
};

// Plain data throughout, because Init clears it with memset; the live set and the kill counter
// stay outside for that reason.
struct TaskSystemBlock {
    int32_t loaderState;
    int32_t loaderIndex;
    int32_t loaderStep;
    uint32_t serialCounter;
    Task* drawLists[kLevels];
    Task* updateLists[kLevels];
    Task* nextUpdate;
    Task* nextDraw;  // stored by a task drawn through its first priority
    Task* nextDraw2; // stored by a task drawn through its second priority
    CallbackTable early;
    CallbackTable late;
    int32_t currentDrawPriority;
    bool inDrawPass;
    bool inUpdatePass;
    Task* killList;
    Task* pendingList;
};

TaskSystemBlock g_tasks;
// Every task from its construction to its free: a weak reference is checked against it in constant time.
std::unordered_set<const Task*> g_live;
// Bumped by every kill and by Init; never reset, so a reader's remembered value never comes round again.
uint32_t g_kills = 0;
constexpr size_t kLiveReserve = 1024;

// A draw list chains a task through its draw links when the list is its first priority's, else through its
// second draw links.
Task*& Forward(Task* task, int32_t priority)
{
    // A task with priorities 10 and 50 hangs in list 10 by drawNext and in list 50 by draw2Next.
    return task->drawPriority == priority ? task->drawNext : task->draw2Next;
}

Task*& Backward(Task* task, int32_t priority)
{
    return task->drawPriority == priority ? task->drawPrev : task->draw2Prev;
}

void LinkDrawHead(Task* task, int32_t priority)
{
    Task* head = g_tasks.drawLists[priority];
    Forward(task, priority) = head;
    Backward(task, priority) = nullptr;
    // The neighbour's own priorities choose its link: one list can mix tasks that are there by
    // their first priority with others there by their second.
    if (head != nullptr)
        Backward(head, priority) = task;
    g_tasks.drawLists[priority] = task;
}

void UnlinkDraw(Task* task, int32_t priority)
{
    Task* next = Forward(task, priority);
    Task* prev = Backward(task, priority);
    if (g_tasks.drawLists[priority] == task)
        g_tasks.drawLists[priority] = next;
    if (next != nullptr)
        Backward(next, priority) = prev;
    if (prev != nullptr)
        Forward(prev, priority) = next;
}

bool HasSeparateSecondPriority(const Task* task)
{
    // Equal priorities must count as one: both would use the same links, and linking the task
    // twice into one list would make it its own successor.
    return task->drawPriority2 >= 0 && task->drawPriority2 != task->drawPriority;
}

void LinkSecondPriority(Task* task)
{
    if (HasSeparateSecondPriority(task)) {
        LinkDrawHead(task, task->drawPriority2);
    } else {
        task->draw2Next = nullptr;
        task->draw2Prev = nullptr;
    }
}

void UnlinkDrawLists(Task* task)
{
    // Both priorities must still hold the values the task was linked under, since they select the
    // lists and the links.
    UnlinkDraw(task, task->drawPriority);
    if (HasSeparateSecondPriority(task))
        UnlinkDraw(task, task->drawPriority2);
}

void UnlinkUpdate(Task* task)
{
    Task*& head = g_tasks.updateLists[task->updateGroup];
    if (head == task)
        head = task->updateNext;
    if (task->updateNext != nullptr)
        task->updateNext->updatePrev = task->updatePrev;
    if (task->updatePrev != nullptr)
        task->updatePrev->updateNext = task->updateNext;
}

void LinkUpdateHead(Task* task)
{
    Task*& head = g_tasks.updateLists[task->updateGroup];
    task->updateNext = head;
    task->updatePrev = nullptr;
    if (head != nullptr)
        head->updatePrev = task;
    head = task;
}

// The pending list and the kill list chain tasks through their list links.
void PushListHead(Task*& head, Task* task)
{
    task->listNext = head;
    task->listPrev = nullptr;
    if (head != nullptr)
        head->listPrev = task;
    head = task;
}

void DrawList(int32_t priority)
{
    Task* task = g_tasks.drawLists[priority];
    while (task != nullptr) {
        // The successor is read before the call, which may kill it (it is then skipped as dying) or move
        // it to another list (SetDrawPriority then advances the stored pointer past it).
        if (task->drawPriority == priority) {
            // A killed task stays linked until the flush, so this successor cannot be freed during
            // the walk.
            g_tasks.nextDraw = task->drawNext;
            if (task->state != kTaskDying && task->drawEnabled == 1)
                task->Draw();
            task = g_tasks.nextDraw;
        } else {
            g_tasks.nextDraw2 = task->draw2Next;
            if (task->state != kTaskDying && task->drawEnabled == 1)
                task->Draw2();
            task = g_tasks.nextDraw2;
        }
    }
}

} // namespace

void TaskManager::Init()
{
    memset(&g_tasks, 0, sizeof(g_tasks));
    g_live.clear();
    g_live.reserve(kLiveReserve);
    // Bumped although nothing was killed, so that results remembered from before Init no longer
    // count as current.
    ++g_kills;
    g_tasks.loaderState = kLoadersRunning;
    g_tasks.loaderStep = kLoaderRequest;
}

void TaskManager::Flush()
{
    for (Task* task = g_tasks.killList; task != nullptr;) {
        // Read before Free, which gives back the memory holding the link.
        Task* next = task->listNext;
        UnlinkDrawLists(task);
        UnlinkUpdate(task);
        TaskManager::Free(task);
        task = next;
    }
    g_tasks.killList = nullptr;

    // Newest first, each at the head of its lists: the batch ends up in construction order.
    for (Task* task = g_tasks.pendingList; task != nullptr;) {
        Task* next = task->listNext;
        task->listNext = nullptr;
        task->listPrev = nullptr;
        // With A, B, C built in that order the pending list runs C, B, A; pushing each to the head
        // leaves A, B, C ahead of the older tasks.
        LinkDrawHead(task, task->drawPriority);
        LinkSecondPriority(task);
        LinkUpdateHead(task);
        task->state = kTaskActive;
        task = next;
    }
    g_tasks.pendingList = nullptr;
}

bool TaskManager::DrawPass()
{
    g_tasks.inDrawPass = true;
    Flush();
    uint32_t earlyStart = 0;
    uint32_t lateStart = 0;
    for (int32_t priority = 0; priority < kLevels; ++priority) {
        g_tasks.currentDrawPriority = priority;
        DrawList(priority);
        const CallbackTable& early = g_tasks.early;
        for (uint32_t i = 0; i < early.counts[priority]; ++i) {
            // QueueDrawCallback adds nothing to this table during a draw pass, so its groups stay
            // where they are.
            const CallbackEntry& entry = early.entries[earlyStart + i];
            entry.function(entry.argument);
        }
        // With two entries at priority 3 and one at 7, the start is 0 up to 3 and 2 from 4 on, so
        // priority 7 reads entry 2.
        earlyStart += early.counts[priority];
        // A callback may queue more at this priority; they join the end of the group and run here too.
        const CallbackTable& late = g_tasks.late;
        for (uint32_t i = 0; i < late.counts[priority]; ++i) {
            // Copied out first, as the callback may insert into this same table while it runs.
            const CallbackEntry entry = late.entries[lateStart + i];
            entry.function(entry.argument);
        }
        lateStart += late.counts[priority];
    }
    // Only the late table is emptied; the early one keeps its entries until the next update pass
    // begins.
    g_tasks.late.Clear();
    g_tasks.inDrawPass = false;
    g_tasks.nextDraw = nullptr;
    g_tasks.nextDraw2 = nullptr;
    g_tasks.currentDrawPriority = 0;
    Flush();
    return true;
}

bool TaskManager::UpdatePass()
{
    g_tasks.early.Clear();
    g_tasks.late.Clear();
    g_tasks.inUpdatePass = true;
    Flush();
    for (int32_t group = 0; group < kLevels; ++group) {
        for (Task* task = g_tasks.updateLists[group]; task != nullptr; task = g_tasks.nextUpdate) {
            // Stored before Update, which may kill this task. Tasks created by Update are still
            // pending and cannot appear in this walk.
            g_tasks.nextUpdate = task->updateNext;
            if (task->state != kTaskDying && task->updateEnabled != 0)
                task->Update();
        }
    }
    g_tasks.inUpdatePass = false;
    g_tasks.nextUpdate = nullptr;
    Flush();
    return true;
}

void TaskManager::RunClassLoaders()
{
    if (g_tasks.loaderState != kLoadersRunning)
        return;
    for (;;) {
        const TaskClassInfo& info = TaskRegistry[g_tasks.loaderIndex];
        switch (g_tasks.loaderStep) {
        case kLoaderRequest:
            if (info.loadRequest != nullptr)
                info.loadRequest();
            g_tasks.loaderStep = kLoaderPoll;
            break;
        case kLoaderPoll:
            // Leaves only the switch, so the loop polls the same class again at once. The black
            // plane's loader answers false on its first poll and true on its second.
            if (info.loadPoll != nullptr && !info.loadPoll())
                break;
            ++g_tasks.loaderIndex;
            g_tasks.loaderStep = g_tasks.loaderIndex >= kTaskRegistryRecords ? kLoaderFinished : kLoaderRequest;
            break;
        case kLoaderFinished:
            g_tasks.loaderState = kLoadersDone;
            g_tasks.loaderIndex = 0;
            g_tasks.loaderStep = 0;
            return;
        default:
            return;
        }
    }
}

bool TaskManager::QueueDrawCallback(int32_t priority, TaskDrawCallback function, void* argument)
{
    // The draw flag wins when both are set, so the early table does not change under a running
    // draw pass.
    if (g_tasks.inUpdatePass && !g_tasks.inDrawPass) {
        if (g_tasks.early.total >= kCallbackCapacity)
            return false;
        g_tasks.early.Insert(priority, function, argument);
        return true;
    }
    // Tested before the immediate call below, so a full late table refuses that call too.
    if (g_tasks.late.total >= kCallbackCapacity)
        return false;
    // Inserting below the current priority would shift entries that the pass finds through its
    // running start offset. At the current priority the entry still joins the group being run.
    if (g_tasks.inDrawPass && priority < g_tasks.currentDrawPriority) {
        function(argument);
        return true;
    }
    g_tasks.late.Insert(priority, function, argument);
    return true;
}

int32_t TaskManager::LoaderStateValue()
{
    return g_tasks.loaderState;
}

int32_t TaskManager::LoaderIndex()
{
    return g_tasks.loaderIndex;
}

int32_t TaskManager::LoaderStepValue()
{
    return g_tasks.loaderStep;
}

uint32_t TaskManager::NextSerial()
{
    return g_tasks.serialCounter;
}

int32_t TaskManager::CountLive(int32_t classIndex)
{
    int32_t count = 0;
    // Each active or dying task is in exactly one update list, so none is counted twice; draw
    // lists could show a task two times.
    for (const Task* listed : g_tasks.updateLists)
        for (; listed != nullptr; listed = listed->updateNext)
            count += listed->classIndex == classIndex && listed->state != kTaskDying ? 1 : 0;
    // No dying test is needed here, because killing a pending task takes it out of this list at
    // once.
    for (const Task* listed = g_tasks.pendingList; listed != nullptr; listed = listed->listNext)
        count += listed->classIndex == classIndex ? 1 : 0;
    return count;
}

uint32_t TaskManager::TakeSerial()
{
    return g_tasks.serialCounter++;
}

uint32_t TaskManager::KillCount()
{
    return g_kills;
}

void TaskManager::LinkPending(Task* task)
{
    g_live.insert(task);
    PushListHead(g_tasks.pendingList, task);
}

void TaskManager::UnlinkPending(Task* task)
{
    // A pending task never reaches PushKilled, so its kill is counted here.
    ++g_kills;
    if (g_tasks.pendingList == task)
        g_tasks.pendingList = task->listNext;
    if (task->listNext != nullptr)
        task->listNext->listPrev = task->listPrev;
    if (task->listPrev != nullptr)
        task->listPrev->listNext = task->listNext;
    task->listNext = nullptr;
    task->listPrev = nullptr;
}

void TaskManager::Free(Task* task)
{
    // Erased before the memory is returned, so a new task at the same address starts with a fresh
    // entry.
    g_live.erase(task);
    Task::operator delete(task);
}

void TaskManager::PushKilled(Task* task)
{
    ++g_kills;
    PushListHead(g_tasks.killList, task);
}

bool TaskManager::IsListed(const Task* task)
{
    // The pointer serves only as a key and may refer to memory already given back.
    return g_live.count(task) != 0;
}

void TaskManager::MoveDrawPriority(Task* task, int32_t priority)
{
    const int32_t current = g_tasks.currentDrawPriority;
    // If the pass was to visit this task next, it must go on to the task's successor in the
    // current list; after relinking, the task's links would lead into another list.
    if (g_tasks.nextDraw == task)
        g_tasks.nextDraw = Forward(task, current);
    if (g_tasks.nextDraw2 == task)
        g_tasks.nextDraw2 = Forward(task, current);
    // Unlinking has to precede the new value, because drawPriority decides which links are
    // followed.
    UnlinkDrawLists(task);
    task->drawPriority = priority;
    LinkDrawHead(task, priority);
    // Done again because the new first priority may equal the second, which then needs no list, or
    // no longer equal it, which then needs one.
    LinkSecondPriority(task);
}
