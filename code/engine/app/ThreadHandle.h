#pragma once
// Every engine thread starts through a ThreadHandle: created suspended from a descriptor, given its
// priority and name, then resumed unless the caller keeps it suspended. The common start routine sets the
// flush-to-zero and denormals-are-zero modes and runs the entry under the exception guard whose filter is
// the crash hook (ThreadCrashHook.h).
//
// One owner starts, joins and closes a handle; handles are not locked.
#include <cstdint>

#include "engine/app/ThreadDescriptor.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "platform/win32/Thread.h"

using ThreadEntry = uint32_t (*)(void* argument);

// Shared by the handle (while it keeps the record) and the running thread (until its entry returns).
class ThreadStartRecord : public RefCounted {
public:
    ThreadEntry entry = nullptr;
    void* argument = nullptr;
    String text; // stays empty
};

class ThreadHandle {
public:
    ThreadHandle() = default;
    ~ThreadHandle() { Close(); }
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    // Starts entry(argument) on a new thread described by descriptor (null: the default descriptor). A
    // handle in use is closed first. Without keepRecord the handle lets go of the start record at once,
    // and Close will then leave the Win32 handle open. False, with the handle empty, when the thread cannot
    // be created.
    bool Start(ThreadEntry entry, void* argument, bool startSuspended, bool keepRecord,
               const ThreadDescriptor* descriptor);
    // False at once for a handle never started, and when a wait fails; true once the thread has ended,
    // with its exit code stored when exitCode is not null.
    bool Join(uint32_t* exitCode);
    // Closes the Win32 handle only while the start record is held; empties the handle. Safe to repeat.
    void Close();

    // These act only on a started handle; false otherwise or when the system refuses.
    bool Suspend();
    bool Resume();
    bool SetPriority(uint32_t priorityClass);
    void SetName(const char* name);

    // Makes the handle name the calling thread (its pseudo handle and id), without a start record.
    void AttachToCurrentThread();
    bool IsCurrentThread() const;

    bool IsStarted() const { return started != 0; }
    bool HoldsStartRecord() const { return bool(record); }
    uint32_t ThreadId() const { return threadId; }
    HANDLE Win32Handle() const { return handle; }

private:
    RefPtr<ThreadStartRecord> record;
    uint8_t started = 0;
    uint32_t threadId = 0;
    HANDLE handle = nullptr;
};

static_assert(sizeof(ThreadHandle) == 16, "embedded in its owners as four words");

// Handles in one heap block: a 32-bit count followed by the handles. Destroying or resizing the array
// closes every handle in it.
class ThreadHandleArray {
public:
    ThreadHandleArray() = default;
    ~ThreadHandleArray() { Clear(); }
    ThreadHandleArray(const ThreadHandleArray&) = delete;
    ThreadHandleArray& operator=(const ThreadHandleArray&) = delete;

    // Replaces the handles with count empty ones.
    void Resize(uint32_t count);
    void Clear();
    uint32_t Count() const { return block ? *block : 0; }
    ThreadHandle& operator[](uint32_t i) { return Handles()[i]; }

private:
    ThreadHandle* Handles() { return reinterpret_cast<ThreadHandle*>(block + 1); }

    uint32_t* block = nullptr;
};

// The Win32 priority of a descriptor's priority class.
int Win32PriorityOfClass(uint32_t priorityClass);

// Sets the flush-to-zero (0x8000) and then the denormals-are-zero (0x40) bits of MXCSR on the calling
// thread. Every engine thread does so at start; the main thread when its loop is built.
void SetThreadFloatModes();

uint32_t GetProcessorCount();
// Sleeps 1 ms.
void YieldThread();
// GetCurrentThreadId is the platform's (platform/win32/Thread.h).
