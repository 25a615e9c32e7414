#pragma once
// The thread "NWTaskThread" that runs the task manager's queues: it waits for a wake-up, runs the first
// task of the highest non-empty priority, and ends when asked.
#include <atomic>
#include <cstdint>

#include "console/os/OsThread.h"

namespace mw::snd {

class TaskThread {
public:
    static TaskThread& GetInstance();

    // A running thread is destroyed first. The console priority maps to the host's class; the stack
    // argument is not used (the thread gets a host stack of stackSize, 0 for the default). False when the
    // thread cannot be made.
    bool Create(int32_t priority, void* stack, uint32_t stackSize);
    // Asks the thread to end, wakes it and joins it.
    void Destroy();
    bool IsCreated() const { return created; }

private:
    TaskThread() = default;
    static uint32_t ThreadProc(void* argument);

    OsThread thread = {};
    std::atomic<bool> quit{false};
    bool created = false;
};

} // namespace mw::snd
