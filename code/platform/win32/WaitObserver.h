#pragma once
// Where a thread of this layer stops to wait. Every wait that can block reports here on the waiting thread,
// once as it begins to wait and once as it goes on: a wait on events, semaphores, threads or processes
// that is not satisfied at once and has a time to wait, entering a critical section another thread holds,
// a thread created suspended until its resume, and Sleep. A thread of this layer also reports once, as
// the last thing it does, that it has ended. Tests observe it to know that a thread has come to its wait
// (and so what it must not have done yet), or to its end, without sleeping themselves. Without an observer,
// which is the program's case, a wait costs one load more.
#include "platform/win32/WinTypes.h"

enum class WaitPhase { Begins, Ends, ThreadEnds };

// milliseconds is the time the wait was given (INFINITE for a section or a suspended start; 0 for a thread's
// end). The observer may run with this layer's own locks held: it must not call back into the layer.
using WaitObserver = void (*)(WaitPhase phase, DWORD milliseconds);

// Replaces the observer (null for none) and returns the previous one.
WaitObserver SetWaitObserver(WaitObserver observer);

namespace win32 {

void NotifyWait(WaitPhase phase, DWORD milliseconds);

} // namespace win32
