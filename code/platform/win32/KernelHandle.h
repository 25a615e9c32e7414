#pragma once
// Kernel handles of this layer: each HANDLE is the address of a live KernelObject (an open file, a
// directory search, a file mapping...). Objects register themselves while they live, so a call given a
// stale, foreign or wrong-kind handle fails with ERROR_INVALID_HANDLE instead of acting on freed memory.
// CloseHandle destroys the object.
#include "platform/win32/WinTypes.h"

struct KernelObject {
    KernelObject();
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject();
};

inline HANDLE ToHandle(KernelObject* object)
{
    return static_cast<HANDLE>(object);
}

// The live object behind handle, or null (also for null and INVALID_HANDLE_VALUE).
KernelObject* FindKernelObject(HANDLE handle);

// Makes a live object resident: it lives to the end of the process (CloseHandle refuses it) and is found
// without taking the registry's lock, so its handle may be used inside a fault handler, which must not
// wait for a lock its own thread may hold. At most four objects; false when none is left.
bool KeepKernelObjectResident(KernelObject* object);

template <typename T>
T* FromHandle(HANDLE handle)
{
    return dynamic_cast<T*>(FindKernelObject(handle));
}

BOOL CloseHandle(HANDLE handle);
