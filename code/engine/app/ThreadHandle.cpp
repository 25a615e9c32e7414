/*
 * Builds Win32 threads around a counted start record that carries the entry and its argument
 * across to the new thread. The handle and the thread each hold a reference, so either may let go
 * first. The thread begins in EngineThreadStart, which goes through the exception guard to
 * RunEntry and so to the caller's entry. The handle array constructs its handles in place behind a
 * count.
 */
#include "engine/app/ThreadHandle.h"

#include <xmmintrin.h>

#include <cstdlib>
#include <new>

#include "engine/app/ThreadCrashHook.h"
#include "engine/core/Memory.h"
#include "engine/core/Utf.h"
#include "platform/win32/ExceptionGuard.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Wait.h"
#include "platform/win32/SystemInfo.h"

namespace {

constexpr DWORD kJoinPollMs = 10;

DWORD RunEntry(LPVOID parameter)
{
    auto* record = static_cast<ThreadStartRecord*>(parameter);
    return record->entry(record->argument);
}

// Reads the hook at the time of the fault, so a filter installed after a thread started still applies.
LONG ConsultCrashHook(EXCEPTION_POINTERS* exception, LPVOID)
{
    ThreadCrashFilter filter = GetThreadCrashFilter();
    return filter ? filter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

DWORD EngineThreadStart(LPVOID parameter)
{
    SetThreadFloatModes();
    auto* record = static_cast<ThreadStartRecord*>(parameter);
    DWORD exitCode = CallWithExceptionFilter(RunEntry, record, ConsultCrashHook, nullptr, kThreadCrashedExitCode);
    // Reached after a normal return and after a fault the filter chose to handle, so the thread's
    // reference is given back in both cases.
    record->Release();
    return exitCode;
}

} // namespace

int Win32PriorityOfClass(uint32_t priorityClass)
{
    switch (priorityClass) {
    case kThreadPriorityIdle:
        return THREAD_PRIORITY_IDLE;
    case kThreadPriorityBelowNormal:
        return THREAD_PRIORITY_BELOW_NORMAL;
    case kThreadPriorityAboveNormal:
        return THREAD_PRIORITY_ABOVE_NORMAL;
    case kThreadPriorityTimeCritical:
        return THREAD_PRIORITY_TIME_CRITICAL;
    default:
        return THREAD_PRIORITY_NORMAL;
    }
}

bool ThreadHandle::Start(ThreadEntry entry, void* argument, bool startSuspended, bool keepRecord,
                         const ThreadDescriptor* descriptor)
{
    if (descriptor == nullptr)
        descriptor = &kDefaultThreadDescriptor;
    // A handle that still names an earlier thread lets go of it the way Close does.
    Close();

    auto* fresh = new ThreadStartRecord();
    fresh->entry = entry;
    fresh->argument = argument;
    record = fresh;

    // The thread's reference is taken before the thread exists; it cannot run before it is resumed.
    fresh->AddRef();
    DWORD id = 0;
    // Created suspended even when the caller wants it running, so that priority and name are in
    // place before the entry's first instruction.
    handle = CreateThread(nullptr, descriptor->stackSize, EngineThreadStart, fresh, CREATE_SUSPENDED, &id);
    if (handle == nullptr) {
        // No thread exists to give back its reference, so it is released here; resetting record
        // then drops the handle's own.
        fresh->Release();
        record.Reset();
        return false;
    }
    threadId = id;
    started = 1;

    SetThreadPriority(handle, Win32PriorityOfClass(descriptor->priorityClass));
    if (descriptor->name)
        SetThreadDescription(handle, Utf8ToWideTemp(descriptor->name));
    if (!startSuspended)
        ResumeThread(handle);
    // The thread's own reference keeps the record alive for the entry even when the handle drops
    // its share here.
    if (!keepRecord)
        record.Reset();
    return true;
}

bool ThreadHandle::Join(uint32_t* exitCode)
{
    if (!started)
        return false;
    for (;;) {
        // Waits in 10 ms slices and looks at the exit code between them, so the join ends on
        // either the signal or a final code. A thread that returns 259 (STILL_ACTIVE) is still
        // joined, because the signalled wait leaves the loop before the code is compared.
        DWORD waited = WaitForSingleObject(handle, kJoinPollMs);
        if (waited == WAIT_OBJECT_0)
            break;
        if (waited != WAIT_TIMEOUT)
            return false;
        DWORD code;
        if (GetExitCodeThread(handle, &code) && code != STILL_ACTIVE) {
            if (exitCode)
                *exitCode = code;
            return true;
        }
    }
    DWORD code = 0;
    GetExitCodeThread(handle, &code);
    if (exitCode)
        *exitCode = code;
    return true;
}

void ThreadHandle::Close()
{
    // An attached handle has no record, so its pseudo handle is not passed to CloseHandle.
    if (record && handle)
        CloseHandle(handle);
    record.Reset();
    started = 0;
    threadId = 0;
    handle = nullptr;
}

bool ThreadHandle::Suspend()
{
    // SuspendThread returns the previous suspend count, so 0 is a success and only 0xFFFFFFFF a
    // failure.
    return started && SuspendThread(handle) != 0xFFFFFFFF;
}

bool ThreadHandle::Resume()
{
    return started && ResumeThread(handle) != 0xFFFFFFFF;
}

bool ThreadHandle::SetPriority(uint32_t priorityClass)
{
    return started && SetThreadPriority(handle, Win32PriorityOfClass(priorityClass));
}

void ThreadHandle::SetName(const char* name)
{
    if (started && name)
        SetThreadDescription(handle, Utf8ToWideTemp(name));
}

void ThreadHandle::AttachToCurrentThread()
{
    record.Reset();
    handle = GetCurrentThread();
    threadId = GetCurrentThreadId();
    started = 1;
}

bool ThreadHandle::IsCurrentThread() const
{
    // Compares ids because the pseudo handle has the same value in every thread.
    return threadId == GetCurrentThreadId();
}

void ThreadHandleArray::Resize(uint32_t count)
{
    Clear();
    if (count == 0)
        return;
    // The handles begin 4 bytes into the block, right after the count, so they may not need a
    // stricter alignment than that. Three 16-byte handles take 4 + 48 = 52 bytes.
    static_assert(alignof(ThreadHandle) <= sizeof(uint32_t));
    block = static_cast<uint32_t*>(malloc(sizeof(uint32_t) + size_t(count) * sizeof(ThreadHandle)));
    if (block == nullptr)
        OutOfMemory(sizeof(uint32_t) + size_t(count) * sizeof(ThreadHandle));
    *block = count;
    for (uint32_t i = 0; i < count; ++i)
        new (Handles() + i) ThreadHandle();
}

void ThreadHandleArray::Clear()
{
    if (block == nullptr)
        return;
    // Each destructor closes its handle but does not wait for the thread; join first where that
    // matters.
    for (uint32_t i = 0; i < *block; ++i)
        Handles()[i].~ThreadHandle();
    free(block);
    block = nullptr;
}

void SetThreadFloatModes()
{
    // Both writes only add a bit to the current value, leaving the rounding mode and exception
    // masks as they were.
    _mm_setcsr(_mm_getcsr() | 0x8000);
    _mm_setcsr(_mm_getcsr() | 0x40);
}

uint32_t GetProcessorCount()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

void YieldThread()
{
    Sleep(1);
}
