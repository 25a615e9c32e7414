/*
 * Runs console threads on heap-allocated handles that the caller's record points to. Creation
 * starts the thread suspended and fills the record on success, a resume lets it run, and
 * OsDestroyThread frees the handle. The other calls test the pointer, so it must be null or valid.
 */
#include "console/os/OsThread.h"

#include <new>

#include "platform/win32/Thread.h"

uint32_t OsPriorityClass(int32_t priority)
{
    // Integer division makes bands: 0 to 3 give class 5, 4 to 10 give 4, and 25 to 31 give 1.
    return uint32_t((31 - priority) / 7 + 1);
}

ThreadDescriptor OsMakeThreadDescriptor(int32_t priority, uint32_t stackSize, const char* name, uint32_t word5,
                                        uint32_t word6)
{
    ThreadDescriptor descriptor;
    descriptor.priorityClass = OsPriorityClass(priority);
    descriptor.stackSize = stackSize != 0 ? stackSize : kOsDefaultStackSize;
    descriptor.name = name != nullptr ? name : kOsDefaultThreadName;
    descriptor.preferredProcessor = 2;
    descriptor.processorMask = word5;
    descriptor.reserved = word6;
    return descriptor;
}

int32_t OSCreateThread(OsThread* thread, ThreadEntry entry, void* argument, void* /*stack*/, uint32_t stackSize,
                       int32_t priority, uint16_t attributes, const char* name, uint32_t /*ignored*/,
                       uint32_t word5, uint32_t word6)
{
    // Without a handle object there is nothing to start the thread on: fail before any thread exists.
    auto* handle = new (std::nothrow) ThreadHandle();
    if (handle == nullptr)
        return 0;
    ThreadDescriptor descriptor = OsMakeThreadDescriptor(priority, stackSize, name, word5, word6);
    bool keepRecord = (attributes & kOsThreadAttributeDetached) == 0;
    if (!handle->Start(entry, argument, true, keepRecord, &descriptor)) {
        delete handle; // closes it
        return 0;
    }
    // The thread is still suspended here, so the record is complete before the caller resumes it.
    thread->handle = handle;
    thread->suspended = 1;
    return 1;
}

int32_t OsResumeThread(OsThread* thread)
{
    if (thread->handle != nullptr && thread->handle->IsStarted())
        thread->handle->Resume();
    thread->suspended = 0;
    return 0;
}

int32_t OsSuspendThread(OsThread* thread)
{
    // A thread that suspends itself stops inside Suspend, so the flag is set first; set
    // afterwards, it would be written after the thread was running again.
    thread->suspended = 1;
    if (thread->handle != nullptr && thread->handle->IsStarted())
        thread->handle->Suspend();
    return 0;
}

bool OsIsThreadTerminated(const OsThread* thread)
{
    if (thread->handle == nullptr || !thread->handle->IsStarted())
        return true;
    DWORD code = 0;
    // A failed query counts as terminated, so a caller polling for the end does not wait on it
    // forever.
    if (!GetExitCodeThread(thread->handle->Win32Handle(), &code))
        return true;
    return code != STILL_ACTIVE;
}

bool OsJoinThread(OsThread* thread)
{
    return thread->handle != nullptr && thread->handle->Join(nullptr);
}

void OsDestroyThread(OsThread* thread)
{
    if (thread->handle != nullptr) {
        thread->handle->Close();
        delete thread->handle;
        // Nulling the pointer makes a second destroy do nothing.
        thread->handle = nullptr;
    }
}

void OsYieldThread()
{
    YieldThread();
}
