#pragma once
// Win32 threads over POSIX threads. A thread can be created suspended; its id (the kernel's thread id) is
// known when CreateThread returns. Priorities map onto nice values that an unprivileged process may set:
// the lower priorities raise the thread's nice value above the process's, while normal and every higher
// priority run at the process's own value, since lowering a nice value needs a privilege the program does
// not ask for. Descriptions become the kernel's thread names, which hold 15 bytes.
#include "platform/win32/WinTypes.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr DWORD STACK_SIZE_PARAM_IS_A_RESERVATION = 0x10000;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// The bytes of a thread name that the kernel keeps.
constexpr uint32_t kThreadNameBytes = 15;

// stackSize is the least stack the thread gets; like the default reservation of a Win32 program, no thread
// gets less than 1 MB. The thread object is signalled when startAddress returns, whose result becomes the
// exit code. Null on failure.
HANDLE CreateThread(SECURITY_ATTRIBUTES* attributes, size_t stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, DWORD* threadId);
// Adds one to the suspend count; the thread runs none of its own code while the count is above 0. A
// running thread is stopped before the call returns (the calling thread itself when it names itself); it
// may still finish a call into this layer it was in, but does not return from it. Returns the count before,
// or 0xFFFFFFFF for a bad handle, a thread this layer did not create, or a count at its maximum of 127.
// Like the system's, a thread stopped while it holds a lock of its own code keeps it until resumed.
DWORD SuspendThread(HANDLE thread);
// Takes one from the suspend count and lets the thread run when it reaches 0. Returns the count before, or
// 0xFFFFFFFF for a bad handle.
DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE until the thread has ended. FALSE for a bad handle.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// A pseudo handle that means the calling thread to the calls below; it needs no closing.
HANDLE GetCurrentThread();
DWORD GetCurrentThreadId();
DWORD GetThreadId(HANDLE thread);

// FALSE for a bad handle, an ended thread, a value that is not one of the THREAD_PRIORITY_* levels, or a
// nice value that the system refuses (returning to normal after a lower level may need the privilege).
BOOL SetThreadPriority(HANDLE thread, int priority);
// The level last set (normal for a thread never set), or THREAD_PRIORITY_ERROR_RETURN for a bad handle.
int GetThreadPriority(HANDLE thread);

// Names the thread with the UTF-8 form of description, cut at a character boundary to the kernel's 15 bytes.
HRESULT SetThreadDescription(HANDLE thread, PCWSTR description);

// Gives up the processor for at least the given milliseconds; 0 yields the rest of the time slice.
void Sleep(DWORD milliseconds);
