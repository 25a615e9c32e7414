#pragma once
// The base of every game object that updates or draws once per tick. A task is built on the heap by its
// creator and handed to the task system, which activates it at the next flush, updates it in its update
// group and draws it at its draw priorities until it is killed, and frees it at the flush after the kill.
//
// The task system frees a task's memory without running a destructor of its class: a task gives back what
// it owns in OnKill. ~Task itself does nothing; it runs only when a derived constructor gives up part-way.
// Task is the first (or only) base of a task class, so the task's address is its block's.
// Everything here runs on the game's main thread.
#include <cstddef>
#include <cstdint>

enum TaskState : int32_t {
    kTaskPending = 0, // constructed since the last flush; in the pending list only
    kTaskActive = 1,  // in its update list and draw lists
    kTaskDying = 2,   // killed; still linked, and in the kill list until the flush frees it
};

class Task {
public:
    // Takes the priorities and update group of the class's registry record and joins the pending list.
    explicit Task(int32_t classIndex);
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Tasks come from the general heap and go back to it through the task system only.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    virtual void Update() {}
    // At the first draw priority.
    virtual void Draw() {}
    // At the second draw priority, when the task has one that differs from the first.
    virtual void Draw2() {}
    // Called once, by Kill; releases everything the task owns.
    virtual void OnKill() {}

    // OnKill, then: a pending task is freed at once; an active one becomes dying, is neither updated nor
    // drawn again and is freed at the next flush. Nothing for a dying task.
    void Kill();
    // Kills the task when its kill request is set; whether it did.
    bool HandleKillRequest();
    // Moves the task to another first draw priority. Ignored for 255 and above and while the kill request
    // is set. An active task is relinked at once; the draw pass steps past it if it was to visit it next.
    void SetDrawPriority(int32_t priority);

    int32_t classIndex;
    uint32_t serial;
    int32_t drawPriority;  // 0 to 255
    int32_t drawPriority2; // 0 to 255, or -1 for none
    int32_t updateGroup;   // 0 to 255
    uint8_t drawEnabled;   // drawn only while exactly 1
    uint8_t updateEnabled;
    uint8_t killRequest; // asks the task to end itself; the task system only reads it in SetDrawPriority
    int32_t state;       // TaskState
    Task* updateNext;
    Task* updatePrev;
    Task* drawNext;
    Task* drawPrev;
    Task* draw2Next;
    Task* draw2Prev;
    uint32_t userWords[4]; // cleared at construction; left to the task's class
    Task* listNext;        // the pending list, or once killed the kill list
    Task* listPrev;

protected:
    ~Task() = default;
};

// A weak reference: safe to test after the task has been freed, since the task is looked up in the lists
// and its serial compared.
struct TaskHandle {
    Task* task = nullptr;
    uint32_t serial = 0;

    TaskHandle() = default;
    explicit TaskHandle(Task* t) : task(t), serial(t != nullptr ? t->serial : 0) {}

    // True while the task is pending, active or dying (until the flush that frees it) and its serial matches.
    bool IsValid() const;
    // Sets the kill request when valid.
    void RequestKill() const;
    // Kills the task when valid; true in any case.
    bool Kill() const;
};
