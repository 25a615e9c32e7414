#pragma once
// Waiting on the layer's events, semaphores and threads.
#include "platform/win32/WinTypes.h"

// WAIT_OBJECT_0 once the object is signalled (an auto-reset event and a semaphore are taken by the wait),
// WAIT_TIMEOUT after the given milliseconds, WAIT_FAILED for a handle that names no waitable object.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);

// With waitAll false: WAIT_OBJECT_0 + the index of the first signalled object, which alone is taken. With
// waitAll true: WAIT_OBJECT_0 once all are signalled together, and all are taken at once. WAIT_FAILED for a
// count of 0 or above MAXIMUM_WAIT_OBJECTS, a bad handle, or one object named twice with waitAll.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);
