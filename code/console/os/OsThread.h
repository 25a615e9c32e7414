#pragma once
// Console threads on engine threads. A console thread record is owned by its caller (often the first member
// of a larger object); the host thread behind it is a heap ThreadHandle started from a descriptor built out
// of the console priority, stack size and name.
#include <cstdint>

#include "engine/app/ThreadDescriptor.h"
#include "engine/app/ThreadHandle.h"

struct OsThread {
    ThreadHandle* handle; // null until OSCreateThread succeeds, and after OsDestroyThread
    uint32_t suspended;   // 1 after creation and OsSuspendThread, 0 after OsResumeThread
};

constexpr uint32_t kOsDefaultStackSize = 0x10000;
constexpr const char* kOsDefaultThreadName = "OSCreateThread";
// Attribute bit 0: the console's detached thread, whose start record the handle does not keep.
constexpr uint16_t kOsThreadAttributeDetached = 0x1;

// Console priority 0 (highest) to 31 (lowest) to a descriptor class: (31 - p) / 7 + 1. Values outside
// 0..31 give classes outside 1..5, which threads take as normal.
uint32_t OsPriorityClass(int32_t priority);

// The descriptor OSCreateThread starts a thread with: the class of the priority, the stack size (0 gives
// the default), the name (null gives the default), preferred processor 2, and the two trailing words.
ThreadDescriptor OsMakeThreadDescriptor(int32_t priority, uint32_t stackSize, const char* name, uint32_t word5,
                                        uint32_t word6);

// Starts entry(argument) suspended; the console stack pointer and the ignored word are not used (every
// thread gets a host stack). 1 with the record holding the new handle and suspended = 1; 0 with the record
// unchanged when the handle cannot be allocated or the thread cannot be created.
int32_t OSCreateThread(OsThread* thread, ThreadEntry entry, void* argument, void* stack, uint32_t stackSize,
                       int32_t priority, uint16_t attributes, const char* name, uint32_t ignored, uint32_t word5,
                       uint32_t word6);

// The host thread's suspend count decides whether it runs: each suspension adds one, each resume takes
// one, so two suspensions need two resumes although the record's flag is only 1 or 0. A new thread starts
// with a count of 1.
// Resumes a started thread and clears the suspended flag; 0.
int32_t OsResumeThread(OsThread* thread);
// Sets the suspended flag and suspends a started thread (it is stopped when the call returns); 0.
int32_t OsSuspendThread(OsThread* thread);
// False only while the record's thread is started and its exit code reads as still active.
bool OsIsThreadTerminated(const OsThread* thread);
// Waits for the thread to end; true when the join succeeded. The exit code is not handed back.
bool OsJoinThread(OsThread* thread);
// Closes and frees the handle; the record is empty afterwards.
void OsDestroyThread(OsThread* thread);
// Sleeps 1 ms.
void OsYieldThread();
