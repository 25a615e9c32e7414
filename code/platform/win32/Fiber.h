#pragma once
// Win32 fibers over ucontext: cooperative execution contexts that a thread switches between itself. A
// thread must become a fiber (ConvertThreadToFiber) before it creates or switches to others; a fiber runs
// only on the thread that switches to it. A fiber's start routine must not return: it switches away for
// the last time instead (returning ends the process with a message).
#include "platform/win32/WinTypes.h"

using LPFIBER_START_ROUTINE = void (*)(LPVOID parameter);

// The calling thread's own fiber, or null when the thread is one already.
LPVOID ConvertThreadToFiber(LPVOID parameter);
// Ends the calling thread's fiber form; FALSE when it had none.
BOOL ConvertFiberToThread();
// A fiber with at least stackSize bytes of stack (0: 64 KB), or null.
LPVOID CreateFiber(size_t stackSize, LPFIBER_START_ROUTINE startAddress, LPVOID parameter);
// Frees a fiber that is not running. Deleting the running fiber is not supported.
void DeleteFiber(LPVOID fiber);
// Saves the running fiber and continues the given one where it left off.
void SwitchToFiber(LPVOID fiber);
LPVOID GetCurrentFiber();
// The parameter the running fiber was created or converted with.
LPVOID GetFiberData();
